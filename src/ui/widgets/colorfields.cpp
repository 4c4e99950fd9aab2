/*
 * Builds one grid row per colour role, holding a label, a swatch button and a text field, and
 * keeps them in step with the scheme last passed to showScheme, held in m_shown. Each edit is
 * parsed with m_shown.Background and either emits colorTyped or marks the field. Leaving a field
 * rewrites it from m_shown, so showScheme must have run first.
 */
#include "colorfields.h"

#include "csscolor.h"
#include "swatchicon.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace {

// The labels' letters (&) are free beside the menu bar's (D, B, A, H), the
// tabs' and the copy button's.
constexpr const char *roleLabels[colorRoleCount] = {
    "&Pfeil", "&Leiste", "L&icht", "&Glanz", "&Tiefer Schatten", "&Schatten", "S&chieber", "Hinte&rgrund",
};

} // namespace

QString ColorFields::roleLabel(TColorRole role)
{
    // The table is indexed by the role's integer value, so its order must follow TColorRole;
    // "L&icht" becomes "Licht".
    return QString::fromUtf8(roleLabels[int(role)]).remove(u'&');
}

ColorFields::ColorFields(QWidget *parent)
    : QWidget(parent)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    for (TColorRole role : allColorRoles) {
        // The role's value is both the grid row and the slot in every per-role array.
        const int row = int(role);
        auto *label = new QLabel(QString::fromUtf8(roleLabels[row]), this);
        auto *swatch = new QToolButton(this);
        auto *field = new QLineEdit(this);
        // The buddy lets the label's Alt letter move the focus into the field.
        label->setBuddy(field);
        swatch->setAccessibleName(roleLabel(role) + QStringLiteral(": Farbe w\u00E4hlen"));
        swatch->setToolTip(QStringLiteral("Farbe w\u00E4hlen\u2026"));
        field->setAccessibleName(roleLabel(role));
        grid->addWidget(label, row, 0);
        grid->addWidget(swatch, row, 1);
        grid->addWidget(field, row, 2);
        m_swatches[row] = swatch;
        m_fields[row] = field;
        connect(field, &QLineEdit::textEdited, this, [this, role] { readField(role); });
        connect(field, &QLineEdit::editingFinished, this, [this, role] {
            // Leaving a field that holds no colour shows the colour again.
            m_fields[int(role)]->setText(ColorToHtml(m_shown[role]));
            // The restored text is a colour, so any warning goes.
            markInvalid(role, false);
        });
        connect(swatch, &QToolButton::clicked, this, [this, role] { emit swatchClicked(role); });
    }
    grid->setColumnStretch(2, 1);
}

void ColorFields::showScheme(const TColorScheme &scheme)
{
    for (TColorRole role : allColorRoles) {
        QLineEdit *field = m_fields[int(role)];
        const std::optional<TColor> typed = colorFromText(field->text(), scheme.Background);
        // A focused field whose text parses to the scheme's RGB keeps what the author typed
        // instead of being rewritten.
        const bool typing = field->hasFocus() && typed && ColorToRGB(*typed) == ColorToRGB(scheme[role]);
        if (!typing)
            field->setText(ColorToHtml(scheme[role]));
        // The icon is rebuilt only on a change, or when the swatch has none yet, which covers the
        // first call even if the scheme equals the default m_shown.
        if (m_shown[role] != scheme[role] || m_swatches[int(role)]->icon().isNull())
            m_swatches[int(role)]->setIcon(swatchIcon(scheme[role], 16, devicePixelRatioF()));
    }
    // Set after the loop, so the comparison above sees the previous scheme.
    m_shown = scheme;
}

// A warning sign inside the field, from the desktop's own style, so that
// the theme keeps its look.
void ColorFields::markInvalid(TColorRole role, bool invalid)
{
    QLineEdit *field = m_fields[int(role)];
    // A reference into the array, so creating or clearing the mark is remembered per role;
    // deleting the action takes it out of the field.
    QAction *&mark = m_invalidMarks[int(role)];
    if (invalid && !mark) {
        mark = field->addAction(style()->standardIcon(QStyle::SP_MessageBoxWarning), QLineEdit::TrailingPosition);
        mark->setToolTip(QStringLiteral("Keine Farbe, die CSS kennt"));
    } else if (!invalid && mark) {
        delete mark;
        mark = nullptr;
    }
    field->setToolTip(invalid ? QStringLiteral("Keine Farbe, die CSS kennt") : QString());
}

void ColorFields::readField(TColorRole role)
{
    QLineEdit *field = m_fields[int(role)];
    // Trimmed, so blanks around a colour still count.
    const std::optional<TColor> color = colorFromText(field->text().trimmed(), m_shown.Background);
    markInvalid(role, !color);
    if (color)
        emit colorTyped(role, *color);
}
