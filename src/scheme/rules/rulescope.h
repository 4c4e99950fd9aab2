#pragma once

#include "schemedocument.h"

#include <QString>
#include <QStringList>
#include <QStringView>

// Which elements the rules are for, and the selectors that name them.
//
// The page (no scope): the standard properties on html, whose values Blink,
// WebKit and Firefox apply to the viewport, and the pseudo-elements of
// ::-webkit-scrollbar for every element, as they always were.
//
// A scope (a selector list the author typed): the matched elements and
// whatever scrolls inside them, alike in every engine. scrollbar-color
// inherits, so the scope's elements carry it; the pseudo-elements are named
// for each selector and for what lies below it ("S::x, S ::x"), in one rule
// for each pseudo-element, since :is() cannot hold pseudo-elements.
//
// A theme switched by the page's root (a dark selector) adds its condition
// in front: "html:is(.dark)" for the page (the root's own pseudo-elements,
// which draw the viewport's bars, and those below it), "html:is(.dark) S"
// for a scope. Each selector the author typed stands in :is() there, so a
// list stays one condition. A scope selector that names the root itself is
// not met by a theme's condition: the page is the scope for the root.
// Nested under the rule of the elements (Sass, Tailwind's @utility), the
// scope is "&": a root condition stands in front of it ("html:is(.dark) &",
// as the rules write a scope), or, where the elements may be the root
// itself, as a condition on them ("&:is(html:is(.dark), html:is(.dark) *)").
enum class ScopeWriting { Literal, Nested, NestedOrRoot };

class RuleScope
{
public:
    explicit RuleScope(const SchemeOptions &options, ScopeWriting writing = ScopeWriting::Literal);

    bool isPage() const { return m_selectors.isEmpty(); }

    // The elements that carry the standard and the custom properties.
    QStringList elements(const QString &rootCondition = {}) const;
    // Every element that scrolls, for scrollbar-width, which does not inherit.
    QStringList everyScroller() const;
    // `pseudo` ("::-webkit-scrollbar-thumb:hover") of every element.
    QStringList pseudo(const QString &rootCondition, QStringView pseudo) const;

private:
    QStringList m_selectors;
    bool m_rootItself = false;
};

// The root under a selector list the author typed ("html:is(.dark)"), and
// the root not under one ("html:not([data-theme=\"light\"])").
QString rootMatching(const QString &selectors);
QString rootNotMatching(const QString &selectors);
