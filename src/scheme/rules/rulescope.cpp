/*
 * Turns the scope option into the selector lists the rules are written under. The constructor
 * picks "&" for nested writing, or formats the typed selectors one by one; an empty list means the
 * page. elements, everyScroller and pseudo then combine that list with an optional root condition
 * such as "html:is(.dark)".
 */
#include "rulescope.h"

#include "selectorformat.h"
#include "selectorlist.h"

namespace {

// Each selector of the list as the reader split it, in prettier's form.
QStringList formatted(const QString &selectors)
{
    QStringList list;
    for (const QString &selector : readSelectorList(selectors, {}).selectors)
        list << formattedSelector(selector);
    return list;
}

QString joined(const QString &selectors)
{
    return formatted(selectors).join(QStringLiteral(", "));
}

} // namespace

RuleScope::RuleScope(const SchemeOptions &options, ScopeWriting writing)
{
    // Nested writing always uses "&", whatever the scope option says; only NestedOrRoot lets the
    // root condition attach to the elements themselves.
    if (writing != ScopeWriting::Literal) {
        m_selectors = {QStringLiteral("&")};
        m_rootItself = writing == ScopeWriting::NestedOrRoot;
    } else if (!options.scope.trimmed().isEmpty()) {
        m_selectors = formatted(options.scope);
    }
}

QStringList RuleScope::elements(const QString &rootCondition) const
{
    if (isPage())
        return {rootCondition.isEmpty() ? QStringLiteral("html") : rootCondition};
    QStringList list;
    for (const QString &selector : m_selectors) {
        if (rootCondition.isEmpty())
            list << selector;
        else if (m_rootItself)
            list << selector + QStringLiteral(":is(") + rootCondition + QStringLiteral(", ") + rootCondition + QStringLiteral(" *)");
        else
            list << rootCondition + u' ' + selector;
    }
    return list;
}

QStringList RuleScope::everyScroller() const
{
    if (isPage())
        return {QStringLiteral("*")};
    QStringList list;
    for (const QString &selector : m_selectors)
        list << selector << selector + QStringLiteral(" *");
    return list;
}

QStringList RuleScope::pseudo(const QString &rootCondition, QStringView pseudo) const
{
    // On the page without a condition the bare pseudo-element is used; with one, elements()
    // returns the condition itself as the element.
    if (isPage() && rootCondition.isEmpty())
        return {pseudo.toString()};
    QStringList list;
    for (const QString &element : elements(rootCondition))
        list << element + pseudo.toString() << element + u' ' + pseudo.toString();
    return list;
}

QString rootMatching(const QString &selectors)
{
    return QStringLiteral("html:is(") + joined(selectors) + u')';
}

QString rootNotMatching(const QString &selectors)
{
    return QStringLiteral("html:not(") + joined(selectors) + u')';
}
