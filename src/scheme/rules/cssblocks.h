#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A style sheet as a tree of rules, and the one formatter that writes every
// text for today's browsers the way authors commit it (and prettier writes
// it): LF line ends, two spaces of indentation a level, one declaration a
// line, one selector a line, an empty line between rules and none before
// the first rule of a block, a final newline.

// Named apart from the CSS reader's CssDeclaration (cssreader.h): a program
// that links both must not hold two types of one name.
struct StyleDeclaration {
    QString name;
    // More than one: a comma-separated list, written one value a line below
    // the name, as for a box-shadow of several shadows.
    QStringList values;
    // Whether the value is one of a theme's colours; a theme that follows
    // the first (dark, more contrast) writes only these again.
    bool themed = false;
};

struct CssBlock {
    // The selector list of a rule, or one at-rule prelude ("@media ...").
    QStringList selectors;
    QList<StyleDeclaration> declarations;
    QList<CssBlock> children;
};

StyleDeclaration cssDeclaration(const QString &name, const QString &value, bool themed = false);
CssBlock cssRule(const QStringList &selectors, const QList<StyleDeclaration> &declarations);
CssBlock cssAtRule(const QString &prelude, const QList<CssBlock> &children);

// The blocks, formatted; empty for none. `indent`: the column the sheet
// starts at, for a page's style element (prettier measures a line from the
// page's edge).
QString formatCss(const QList<CssBlock> &blocks, int indent = 0);
