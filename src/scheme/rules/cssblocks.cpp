/*
 * Writes a tree of CssBlock as text in the layout the header describes. print writes one block:
 * its selector lines, its declarations, then its children, recursing with the column two further
 * each level. formatCss puts an empty line between top-level blocks. An at-rule is a block whose
 * one "selector" is its prelude.
 */
#include "cssblocks.h"

#include "selectorformat.h"

namespace {

// prettier's print width: a selector whose line would be longer is broken.
constexpr qsizetype lineWidth = 80;

// Each selector is closed by "," or, for the last one, " {".
void print(QString &out, const CssBlock &block, int column)
{
    const QString indent(column, u' ');
    const QString inner(column + 2, u' ');
    for (qsizetype i = 0; i < block.selectors.size(); ++i) {
        const QString end = i + 1 < block.selectors.size() ? QStringLiteral(",") : QStringLiteral(" {");
        const QString &selector = block.selectors[i];
        // A selector that fits stays whole: at column 0, 78 characters plus "," (79) fit; 79 plus
        // " {" (81) go to selectorPieces, its later pieces two columns further in.
        if (indent.size() + selector.size() + end.size() <= lineWidth) {
            out += indent + selector + end + u'\n';
            continue;
        }
        const QStringList pieces = selectorPieces(selector);
        for (qsizetype p = 0; p < pieces.size(); ++p)
            out += (p == 0 ? indent : inner) + pieces[p] + (p + 1 < pieces.size() ? QString() : end) + u'\n';
    }
    for (qsizetype d = 0; d < block.declarations.size(); ++d) {
        const StyleDeclaration &declaration = block.declarations[d];
        // Custom properties stand apart from the declarations after them.
        if (d > 0 && block.declarations[d - 1].name.startsWith(QStringLiteral("--"))
            && !declaration.name.startsWith(QStringLiteral("--")))
            out += u'\n';
        // One value stays on the name's line; several go one per line below it, separated by
        // commas.
        if (declaration.values.size() == 1) {
            out += inner + declaration.name + QStringLiteral(": ") + declaration.values.first() + QStringLiteral(";\n");
            continue;
        }
        out += inner + declaration.name + QStringLiteral(":\n");
        for (qsizetype i = 0; i < declaration.values.size(); ++i)
            out += inner + QStringLiteral("  ") + declaration.values[i] + (i + 1 < declaration.values.size() ? QStringLiteral(",\n") : QStringLiteral(";\n"));
    }
    // An empty line comes before each child, except a first child with no declarations above it.
    for (qsizetype i = 0; i < block.children.size(); ++i) {
        if (i > 0 || !block.declarations.isEmpty())
            out += u'\n';
        print(out, block.children[i], column + 2);
    }
    out += indent + QStringLiteral("}\n");
}

} // namespace

StyleDeclaration cssDeclaration(const QString &name, const QString &value, bool themed)
{
    return {name, {value}, themed};
}

CssBlock cssRule(const QStringList &selectors, const QList<StyleDeclaration> &declarations)
{
    return {selectors, declarations, {}};
}

CssBlock cssAtRule(const QString &prelude, const QList<CssBlock> &children)
{
    return {{prelude}, {}, children};
}

QString formatCss(const QList<CssBlock> &blocks, int indent)
{
    QString out;
    for (qsizetype i = 0; i < blocks.size(); ++i) {
        if (i > 0)
            out += u'\n';
        print(out, blocks[i], indent);
    }
    return out;
}
