#pragma once

#include "cssreader.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

// The parts of importPage (pageimport.h), each in a file of its own; none of
// them is meant for a caller outside this module.
namespace PageImportPrivate {

// What the import reads of a page's rules, one slot each. Each slot keeps
// the winner of the cascade.
enum Slot {
    LegacyArrow, LegacyTrack, Legacy3dLight, LegacyHighlight, LegacyDarkshadow, LegacyShadow, LegacyFace,
    LegacyBase, ScrollbarColor, PageBackground, ThumbBackground, TrackBackground, ScrollbarBackground,
    ButtonBackground, ThumbShadow, ArrowImage, HoverBackground, ActiveBackground, Width, Radius, ButtonDisplay, ThumbBorder, ThumbClip, SlotCount
};

struct Candidate {
    // One declaration's value, shared by every slot and table it wins.
    std::shared_ptr<const CssComponents> shared;
    bool set = false;
    bool important = false;
    int specificity = 0;
    qint64 order = 0;
    bool dark = false; // from a rule under prefers-color-scheme: dark
    // The value held a var() that the page's custom properties cannot
    // resolve: the declaration is invalid at computed-value time and gives
    // nothing, as a whole.
    bool unresolvable = false;

    const CssComponents &value() const { return *shared; }
    // The value where it can be used: set and resolvable.
    const CssComponents *usable() const { return set && !unresolvable ? shared.get() : nullptr; }

    bool losesTo(bool otherImportant, int otherSpecificity) const
    {
        // The later one wins a tie, and every declaration comes later.
        if (!set || important != otherImportant)
            return !set || otherImportant;
        return otherSpecificity >= specificity;
    }
};

using Slots = std::array<Candidate, SlotCount>;
// The custom properties ("--name", as written) an element defines.
using CustomProperties = QHash<QString, Candidate>;

// The rules for one scope: the whole page, or the elements of a selector
// list that the page gives rules of their own. `light` is what a browser in
// light mode uses, `all` what one in dark mode uses, where the dark rules
// count too.
struct ScopeRules {
    QString selectors; // empty for the page, else the list, ", " between its selectors
    Slots light;
    Slots all;
    CustomProperties lightProperties;
    CustomProperties allProperties;
};

// The cascade, one ScopeRules per scope, the page's first. Rules for html,
// body, :root and * and the bare ::-webkit-scrollbar pseudo-elements are the
// page's; a selector naming other elements, on their own
// (".sidebar { scrollbar-face-color: … }") or with a pseudo-element after
// them (".sidebar::-webkit-scrollbar-thumb", ".sidebar ::-webkit-scrollbar"),
// gives the scope of those elements, one scope per rule's list of them
// ("pre::-webkit-scrollbar, .log::-webkit-scrollbar" is "pre, .log"). A
// selector behind a condition on the root (html:is(.dark) …, the dark
// switch of a site's theme) and one for what lies below every element of a
// scope (".sidebar *") give nothing. In each scope the cascade's order
// counts: !important first, then specificity, then the later one.
struct Cascade {
    std::vector<ScopeRules> scopes{ScopeRules{}};
    qint64 order = 0;
    // Scopes beyond maxPageScopes were left out.
    bool scopesLeftOut = false;
    // The page is in quirks mode (no doctype of today's standards), as is a
    // style sheet read on its own.
    bool quirks = false;

    static constexpr std::size_t maxPageScopes = 256;

    const ScopeRules &page() const { return scopes.front(); }
    // The scope of `selectors` as scopeKey() gives it; null where the page
    // has none.
    const ScopeRules *scope(const QString &selectors) const;

    // A style rule as the CSS reader hands it over: its selectors, then
    // each declaration of its block. Of the selectors only the highest
    // specificity per scope and target is kept, so that a rule costs the
    // same for one selector as for thousands.
    void startRule(bool dark);
    void addSelector(const CssComponents &selector);
    void addDeclaration(const CssDeclaration &declaration);
    // A style attribute's declaration, which beats every selector.
    void addAttribute(const CssDeclaration &declaration);

    // Whether a dark rule won a slot in dark mode: then the scope has a
    // dark scheme of its own.
    static bool hasDarkScheme(const ScopeRules &rules);

private:
    void finishSelectors();
    ScopeRules *scopeFor(const QString &selectors);
    void add(ScopeRules &rules, int slot, const std::shared_ptr<const CssComponents> &value, bool important,
             int specificity, bool dark);
    void addProperty(ScopeRules &rules, const CssDeclaration &declaration, int specificity, bool dark);

    struct Named {
        int target = 0;
        int specificity = 0;
        QString element; // empty: the page
        bool root = false; // html, :root or *: the page's custom properties
    };
    // The rule being read: its selectors as they came, then per scope and
    // target the highest specificity, -1 for none.
    std::vector<Named> m_named;
    QHash<QString, std::size_t> m_namedIndex;
    bool m_selectorsDone = false;
    struct ScopeTargets {
        std::size_t scope = 0;
        std::array<int, 8> best{};
        int rootSpecificity = -1; // the page's custom properties: html, :root, *
    };
    std::vector<ScopeTargets> m_targets;
    bool m_dark = false;
};

// The text of a scope's selector list as the cascade keys it: each selector
// in CSS's own spelling, one blank for a descendant combinator and one on
// either side of the others (as prettier writes a selector), ", " between
// them. Empty where `selectors` is no list of selectors for
// elements.
QString scopeKey(QStringView selectors);

} // namespace PageImportPrivate
