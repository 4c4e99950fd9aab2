#include "palettecolors.h"

#include "qtcolor.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QWidget>

namespace {

struct PaletteEntry {
    int index;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// The classic desktop's elements matched to the palette roles that Qt's
// Windows style paints the same elements with.
constexpr PaletteEntry paletteEntries[] = {
    {0, QPalette::Active, QPalette::Button},          // scroll bar track
    {5, QPalette::Active, QPalette::Base},            // window background
    {8, QPalette::Active, QPalette::WindowText},      // window text
    {13, QPalette::Active, QPalette::Highlight},      // selection
    {14, QPalette::Active, QPalette::HighlightedText}, // selected text
    {15, QPalette::Active, QPalette::Button},         // button face
    {16, QPalette::Active, QPalette::Dark},           // button shadow
    {17, QPalette::Disabled, QPalette::Text},         // grey text
    {18, QPalette::Active, QPalette::ButtonText},     // button text
    {20, QPalette::Active, QPalette::Light},          // button highlight
    {21, QPalette::Active, QPalette::Shadow},         // 3D dark shadow
    {22, QPalette::Active, QPalette::Midlight},       // 3D light
    {23, QPalette::Active, QPalette::ToolTipText},    // tooltip text
    {24, QPalette::Active, QPalette::ToolTipBase},    // tooltip background
};

class PaletteFollower : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange) {
            installSystemColorTable(paletteSystemColorTable(QGuiApplication::palette()));
            // Shapes hold system colours unresolved; repainting resolves them
            // through the new table.
            const QWidgetList windows = QApplication::topLevelWidgets();
            for (QWidget *window : windows)
                window->update();
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

SystemColorTable paletteSystemColorTable(const QPalette &palette)
{
    SystemColorTable table = classicSystemColorTable();
    for (const PaletteEntry &entry : paletteEntries)
        table[std::size_t(entry.index)] = std::uint32_t(directColor(palette.color(entry.group, entry.role)));
    return table;
}

void followApplicationPalette()
{
    installSystemColorTable(paletteSystemColorTable(QGuiApplication::palette()));
    qApp->installEventFilter(new PaletteFollower(qApp));
}
