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
    ButtonBackground, ThumbShadow, ArrowImage, HoverBackground, ActiveBackground, Width, Radius, ButtonDisplay,
    ThumbBorder, ThumbClip, Height, Gutter, SlotCount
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
    // Where var()s were replaced: the value as the rule wrote it.
    std::shared_ptr<const CssComponents> written{};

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
// count too, `selected` what one uses where the page's root meets the
// condition of a site's theme toggle (html:is(SEL) …): the light rules and
// those under the condition. Rules under prefers-contrast: more count in
// none of them; that they are there is noted.
struct ScopeRules {
    QString selectors; // empty for the page, else the list, ", " between its selectors
    Slots light;
    Slots all;
    Slots selected;
    CustomProperties lightProperties;
    CustomProperties allProperties;
    CustomProperties selectedProperties;
    // The root's conditions as the rules write them, the first of each
    // kind: SEL of html:is(SEL) and LIGHT of html:not(LIGHT) under
    // prefers-color-scheme: dark.
    QString darkSelector;
    QString lightSelector;
    bool moreContrast = false;
};

// The cascade, one ScopeRules per scope, the page's first. Rules for html,
// body, :root and * and the bare ::-webkit-scrollbar pseudo-elements are the
// page's; a selector naming other elements, on their own
// (".sidebar { scrollbar-face-color: … }") or with a pseudo-element after
// them (".sidebar::-webkit-scrollbar-thumb", ".sidebar ::-webkit-scrollbar"),
// gives the scope of those elements, one scope per rule's list of them
// ("pre::-webkit-scrollbar, .log::-webkit-scrollbar" is "pre, .log"). A
// selector behind a condition on the root, the dark switch of a site's
// theme (html:is(.dark), :root[data-theme="dark"], html.dark, and
// html:not(.light) under prefers-color-scheme: dark), counts for the scope
// after the condition, in the scope's `selected` or `all` table; one for
// what lies below every element of a scope (".sidebar *") gives nothing.
// In each scope the cascade's order counts: !important first, then
// specificity, then the later one.
struct Cascade {
    std::vector<ScopeRules> scopes{ScopeRules{}};
    qint64 order = 0;
    // Scopes beyond maxPageScopes were left out.
    bool scopesLeftOut = false;
    // The page is in quirks mode (no doctype of today's standards), as is a
    // style sheet read on its own.
    bool quirks = false;

    static constexpr std::size_t maxPageScopes = 256;
    // What the scopes' rules and the custom properties may keep of their
    // values, in components, nested ones counted: the page's own slots are
    // few, but scopes and property names are as many as a page makes them.
    // Beyond it a declaration is left out, as in a page too big to read.
    static constexpr qint64 maxKeptComponents = 1 << 20;
    // Left out for that.
    bool declarationsLeftOut = false;

    const ScopeRules &page() const { return scopes.front(); }
    // The scope of `selectors` as scopeKey() gives it; null where the page
    // has none.
    const ScopeRules *scope(const QString &selectors) const;

    // A style rule as the CSS reader hands it over: its selectors, then
    // each declaration of its block. Of the selectors only the highest
    // specificity per scope and target is kept, so that a rule costs the
    // same for one selector as for thousands.
    void startRule(const CssRuleMedia &media);
    void addSelector(const CssComponents &selector);
    void addDeclaration(const CssDeclaration &declaration);
    // A style attribute's declaration, which beats every selector.
    void addAttribute(const CssDeclaration &declaration);

    // Whether a dark rule won a slot in dark mode: then the scope has a
    // dark scheme of its own.
    static bool hasDarkScheme(const ScopeRules &rules);
    // Whether a rule under the root's condition won a slot there.
    static bool hasSelectedScheme(const ScopeRules &rules);

private:
    void finishSelectors();
    ScopeRules *scopeFor(const QString &selectors);
    // Which of a scope's tables a rule counts in.
    enum class Place { Light, SystemDark, Selected, Contrast, Nowhere };
    void add(ScopeRules &rules, int slot, const std::shared_ptr<const CssComponents> &value, bool important,
             int specificity, Place place);
    void addProperty(ScopeRules &rules, const CssDeclaration &declaration, int specificity, Place place);

    struct Named {
        int target = 0;
        int specificity = 0;
        QString element; // empty: the page
        bool root = false; // html, :root or *: the page's custom properties
        int condition = 0; // on the root: none, is, not
        QString conditionText;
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
        int condition = 0;
        QString conditionText;
    };
    std::vector<ScopeTargets> m_targets;
    CssRuleMedia m_media;
    Place placeOf(const ScopeTargets &targets) const;
    qint64 m_kept = 0; // components kept of scopes' and custom properties' values
    bool keep(const CssComponents &value);
};

// The text of a scope's selector list as the cascade keys it: each selector
// in CSS's own spelling, one blank for a descendant combinator and one on
// either side of the others (as prettier writes a selector), ", " between
// them. Empty where `selectors` is no list of selectors for
// elements.
QString scopeKey(QStringView selectors);

} // namespace PageImportPrivate
