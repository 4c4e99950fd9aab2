/*
 * Turns the modern sheet, written with the scope as nested "&" rules, into a Tailwind utility. The
 * first "&" rule's declarations become the utility's own. Rules giving a bar part a pseudo-class
 * are pulled out together with their at-rules and rewritten onto the class. The rest becomes the
 * utility's children. darkVariant adds a @custom-variant when the dark switch uses a selector.
 */
#include "tailwindform.h"

#include "cssblocks.h"
#include "rulescope.h"
#include "stylerules.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// Whether the selector gives a part of the bar a pseudo-class
// ("::-webkit-scrollbar-button:vertical:decrement", "...-thumb:hover").
bool givesBarPartState(const QString &selector)
{
    // Matches a scrollbar pseudo-element followed by a single colon.
    // "&::-webkit-scrollbar-thumb:hover" matches, while a bare "::-webkit-scrollbar" or one
    // followed only by "::" does not.
    static const QRegularExpression state(QStringLiteral("::-webkit-scrollbar[-a-z]*:(?!:)"));
    return state.match(selector).hasMatch();
}

// Takes the rules that give a part of the bar a pseudo-class out of
// `blocks`, each under the at-rules it stood in; an at-rule left empty goes.
QList<CssBlock> takeBarPartStates(QList<CssBlock> &blocks)
{
    QList<CssBlock> taken;
    for (qsizetype i = 0; i < blocks.size();) {
        CssBlock &block = blocks[i];
        // An at-rule is a block with a single selector that starts with "@". The rules taken from
        // its children are wrapped again in a new at-rule with the same prelude, so nested
        // conditions carry over level by level.
        if (block.selectors.size() == 1 && block.selectors.first().startsWith(u'@')) {
            const QList<CssBlock> inner = takeBarPartStates(block.children);
            if (!inner.isEmpty())
                taken << cssAtRule(block.selectors.first(), inner);
            if (block.children.isEmpty() && block.declarations.isEmpty()) {
                // `i` is not advanced after a removal, because the next block has moved into slot
                // i.
                blocks.removeAt(i);
                continue;
            }
        } else if (std::any_of(block.selectors.cbegin(), block.selectors.cend(), givesBarPartState)) {
            taken << blocks.takeAt(i);
            continue;
        }
        ++i;
    }
    return taken;
}

// The nested rules written for the class itself: each selector starts with
// "&" (rulescope.h).
void nameTheClass(QList<CssBlock> &blocks, const QString &className)
{
    for (CssBlock &block : blocks) {
        if (block.selectors.size() == 1 && block.selectors.first().startsWith(u'@')) {
            nameTheClass(block.children, className);
            continue;
        }
        for (QString &selector : block.selectors)
            selector.replace(0, 1, className);
    }
}

QString where(const QString &rootCondition)
{
    // Example: "html:is(.dark)" gives "&:where(html:is(.dark), html:is(.dark) *)", which matches
    // the root and everything below it; :where adds no specificity.
    return QStringLiteral("&:where(") + rootCondition + QStringLiteral(", ") + rootCondition + QStringLiteral(" *)");
}

QString darkVariant(const SchemeOptions &options)
{
    // No variant is needed without a dark theme or when only the media query switches it.
    if (options.dark.kind == DarkVariant::None || options.darkSwitch == DarkSwitch::Media)
        return {};
    const QString dark = where(rootMatching(options.darkSelector));
    if (options.darkSwitch == DarkSwitch::Selector)
        return QStringLiteral("@custom-variant dark (") + dark + QStringLiteral(");\n\n");
    // With both switches, @slot marks where Tailwind puts the utility's rules: once under the dark
    // selector, and once under the media query for a root that does not match the light selector.
    return QStringLiteral("@custom-variant dark {\n  ") + dark
        + QStringLiteral(" {\n    @slot;\n  }\n\n  @media (prefers-color-scheme: dark) {\n    ")
        + where(rootNotMatching(options.lightSelector)) + QStringLiteral(" {\n      @slot;\n    }\n  }\n}\n\n");
}

} // namespace

QString tailwindForm(const SchemeDocument &document, const QString &name)
{
    QList<CssBlock> sheet = modernStyleSheet(document, {ScopeWriting::NestedOrRoot, false});
    // The elements' own declarations stand in the utility itself.
    QList<StyleDeclaration> own;
    // Only a first block whose selectors are exactly "&" is the scope's own rule; otherwise
    // nothing is moved.
    if (!sheet.isEmpty() && sheet.first().selectors == QStringList{QStringLiteral("&")}) {
        own = sheet.first().declarations;
        sheet.removeFirst();
    }
    // Taken out first, so that the utility's children keep only the remaining rules.
    QList<CssBlock> barPartStates = takeBarPartStates(sheet);
    nameTheClass(barPartStates, QStringLiteral(".scrollbar-") + name);
    const CssBlock utility{{QStringLiteral("@utility scrollbar-") + name}, own, sheet};
    return QStringLiteral("/* Bildlaufleisten aus MyKolbrin: class=\"scrollbar-") + name
        + QStringLiteral("\" an den Elementen, für die ganze Seite an html. */\n\n") + darkVariant(document.options)
        + formatCss(QList<CssBlock>{utility} + barPartStates);
}
