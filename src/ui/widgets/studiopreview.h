#pragma once

#include "previewstate.h"
#include "schemedocument.h"

#include <QWidget>

#include <array>

class FirefoxScrollbarPreview;
class QLabel;
class ScrollbarPreview;

// A small page as Blink and Firefox draw it under the document's rules, a
// column for each theme: light, dark when the document has a dark variant,
// and the light colours with more contrast when the rules give them. With a
// scope the rules leave the page's own bar to the browser, grey as the
// system draws it, and colour only the scoped box that sits on the page.
class StudioPreview : public QWidget
{
    Q_OBJECT

public:
    enum class Column { Light, Dark, MoreContrast };
    static constexpr int columnCount = 3;

    explicit StudioPreview(QWidget *parent = nullptr);

    void setDocument(const SchemeDocument &document);
    void setShownState(PreviewState state);
    PreviewState shownState() const { return m_shown; }

    bool columnShown(Column column) const;
    bool scopeShown() const;
    ScrollbarPreview *pageBlink(Column column) const { return cell(column).pageBlink; }
    FirefoxScrollbarPreview *pageFirefox(Column column) const { return cell(column).pageFirefox; }
    ScrollbarPreview *scopedBlink(Column column) const { return cell(column).scopedBlink; }
    FirefoxScrollbarPreview *scopedFirefox(Column column) const { return cell(column).scopedFirefox; }

    // The browser's own bar where no rule reaches it, in a neutral grey,
    // on the page's background.
    static TColorScheme systemColors(const TColorScheme &page, bool dark);
    static SchemeOptions systemOptions(bool dark);

private:
    struct Cell {
        QLabel *caption = nullptr;
        ScrollbarPreview *pageBlink = nullptr;
        FirefoxScrollbarPreview *pageFirefox = nullptr;
        ScrollbarPreview *scopedBlink = nullptr;
        FirefoxScrollbarPreview *scopedFirefox = nullptr;
        QWidget *blinkScopeFrame = nullptr;
        QWidget *firefoxScopeFrame = nullptr;
        QLabel *blinkScopeCaption = nullptr;
        QLabel *firefoxScopeCaption = nullptr;
    };
    const Cell &cell(Column column) const { return m_cells[size_t(column)]; }
    void showColumn(Cell &cell, const std::optional<SchemeDocument> &shown, bool dark, const QString &scope);

    std::array<Cell, columnCount> m_cells;
    QLabel *m_blinkRow = nullptr;
    QLabel *m_firefoxRow = nullptr;
    QLabel *m_note = nullptr;
    PreviewState m_shown = PreviewState::Rest;
};
