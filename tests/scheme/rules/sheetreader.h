/*
 * Parses stylesheet text in one strict layout into a tree of SheetNode, or reports the first line
 * that breaks the layout. readSheet walks the lines once and keeps a stack whose bottom is a root
 * node: a line ending in " {" pushes a node, a lone closing brace pops the top node into its
 * parent's children, and declarations go to the node on top. Between lines it carries the
 * selectors already read for the next rule, a selector broken over lines, and a declaration whose
 * values follow one a line. Sheet.nodes holds the root's children, and Sheet.fault names the
 * break.
 */
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// A reader of the formatted rules, the tests' own ruler: it takes only the
// strict form cssblocks.h promises (LF, two spaces a level, one declaration
// and one selector a line, an empty line between rules and between a
// rule's declarations and the rules nested in it, a final newline) and gives
// the tree, or where the form breaks.

struct SheetNode {
    QStringList selectors; // or one at-rule prelude
    QList<std::pair<QString, QString>> declarations;
    QList<SheetNode> children;

    // A rule opened by "@media (...) {" stores its prelude as its only selector, so a single entry
    // starting with '@' marks an at-rule.
    bool isAtRule() const { return selectors.size() == 1 && selectors.first().startsWith(u'@'); }
};

struct Sheet {
    QList<SheetNode> nodes;
    QString fault; // empty when the text has the form
};

inline Sheet readSheet(const QString &text)
{
    Sheet sheet;
    // Empty text fails here too, because it has no final LF; so does a trailing empty line or any
    // CR.
    if (!text.endsWith(u'\n') || text.endsWith(QStringLiteral("\n\n")) || text.contains(u'\r')) {
        sheet.fault = QStringLiteral("not LF with one final newline");
        return sheet;
    }
    // The final LF is dropped before splitting, so the last line does not come out as an extra
    // empty string.
    const QStringList lines = text.left(text.size() - 1).split(u'\n');
    QList<SheetNode> stack{SheetNode{}};
    QStringList pending;  // selectors of the rule being opened
    QString piece;        // a selector broken over lines
    QString multiName;    // a declaration whose values follow one a line
    QStringList multi;
    const auto fail = [&](qsizetype line, const char *why) {
        sheet.fault = QStringLiteral("line %1: %2: %3").arg(line + 1).arg(QLatin1StringView(why), lines[line]);
    };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        // Depth counts the open blocks above the root, so directly inside one rule the indent is
        // two spaces.
        const int depth = int(stack.size()) - 1;
        const QString indent(depth * 2, u' ');
        if (line.isEmpty()) {
            const bool afterRule = i > 0 && lines[i - 1].trimmed() == u"}";
            const bool afterCustom = i > 0 && lines[i - 1].trimmed().startsWith(QStringLiteral("--"));
            // An empty line after a declaration is taken only before a nested rule: a line opening
            // with " {", or a selector line ending in ',' that has no ": ".
            const bool beforeNested = i > 0 && lines[i - 1].endsWith(u';') && i + 1 < lines.size()
                && (lines[i + 1].endsWith(QStringLiteral(" {"))
                    || (lines[i + 1].endsWith(u',') && !lines[i + 1].contains(QStringLiteral(": "))));
            // Even where it is allowed, an empty line may not be the last line or stand right
            // before a closing brace.
            if ((!afterRule && !afterCustom && !beforeNested) || i + 1 >= lines.size() || lines[i + 1].trimmed() == u"}")
                return fail(i, "empty line out of place"), sheet;
            continue;
        }
        if (line.endsWith(u' ') || line.contains(u'\t'))
            return fail(i, "trailing blank or tab"), sheet;
        if (!multiName.isEmpty()) {
            // Each value must stand exactly two spaces deeper than its declaration.
            if (!line.startsWith(indent + QStringLiteral("  ")) || line[indent.size() + 2] == u' ')
                return fail(i, "value not four spaces in"), sheet;
            // The trailing ',' or ';' is chopped before the ending is checked. For example,
            // "box-shadow:" followed by "inset -1px -1px #030405," and "inset 1px 1px #e2e1e0;"
            // stores box-shadow with "inset -1px -1px #030405, inset 1px 1px #e2e1e0".
            multi << line.trimmed().chopped(1);
            if (line.endsWith(u';')) {
                stack.last().declarations << std::pair{multiName, multi.join(QStringLiteral(", "))};
                multiName.clear();
                multi.clear();
            } else if (!line.endsWith(u',')) {
                return fail(i, "value list line"), sheet;
            }
            continue;
        }
        const bool continued = !piece.isEmpty();
        if (line.trimmed() == u"}") {
            // The brace must sit at the parent's indent, and no selector may still be waiting for
            // its opening brace.
            if (depth == 0 || line != QString((depth - 1) * 2, u' ') + u'}' || !pending.isEmpty() || continued)
                return fail(i, "closing brace out of place"), sheet;
            const SheetNode done = stack.takeLast();
            stack.last().children << done;
            continue;
        }
        // A line that continues a broken selector stands two spaces deeper than the rule it will
        // open.
        const QString expected = continued ? indent + QStringLiteral("  ") : indent;
        if (!line.startsWith(expected) || line[expected.size()] == u' ')
            return fail(i, "indentation"), sheet;
        const QString content = line.mid(expected.size());
        if (content.endsWith(QStringLiteral(" {"))) {
            pending << piece + content.chopped(2);
            piece.clear();
            stack << SheetNode{pending, {}, {}};
            pending.clear();
            continue;
        }
        if (content.endsWith(u',') && (continued || !content.contains(QStringLiteral(": ")))) {
            pending << piece + content.chopped(1);
            piece.clear();
            continue;
        }
        if (!continued && pending.isEmpty() && content.endsWith(u';')) {
            const qsizetype colon = content.indexOf(QStringLiteral(": "));
            // This check catches both a missing ": " (-1) and an empty name (0).
            if (colon <= 0)
                return fail(i, "declaration"), sheet;
            stack.last().declarations << std::pair{content.left(colon), content.mid(colon + 2).chopped(1)};
            continue;
        }
        if (!continued && pending.isEmpty() && content.endsWith(u':')) {
            multiName = content.chopped(1);
            continue;
        }
        // Any other line is the first part of a selector continued on the next line, joined by one
        // blank: "a >" followed by "  b {" gives the selector "a > b".
        piece += content + u' ';
    }
    // An open block or a half-read selector is reported, but the nodes read so far are still
    // returned.
    if (stack.size() != 1 || !pending.isEmpty() || !piece.isEmpty())
        sheet.fault = QStringLiteral("unclosed block");
    sheet.nodes = stack.first().children;
    return sheet;
}
