#pragma once

#include "colorscheme.h"

#include <QWidget>

#include <array>

class QAction;
class QLineEdit;
class QToolButton;

// The eight colours, each a swatch and its value as text. The author types
// any CSS colour the core reads (#36c, rebeccapurple, rgb(51 102 204));
// a text that is no colour is marked and changes nothing. A click on a
// swatch asks for the colour dialog.
class ColorFields : public QWidget
{
    Q_OBJECT

public:
    explicit ColorFields(QWidget *parent = nullptr);

    // Shows the scheme; a field the author is typing in keeps its text
    // while it still means that colour.
    void showScheme(const TColorScheme &scheme);
    QLineEdit *field(TColorRole role) const { return m_fields[int(role)]; }
    QToolButton *swatch(TColorRole role) const { return m_swatches[int(role)]; }

    // The German name of a role, as the fields' labels show it.
    static QString roleLabel(TColorRole role);

signals:
    void colorTyped(TColorRole role, TColor color);
    void swatchClicked(TColorRole role);

private:
    void readField(TColorRole role);
    void markInvalid(TColorRole role, bool invalid);

    TColorScheme m_shown{};
    std::array<QLineEdit *, colorRoleCount> m_fields{};
    std::array<QToolButton *, colorRoleCount> m_swatches{};
    std::array<QAction *, colorRoleCount> m_invalidMarks{};
};
