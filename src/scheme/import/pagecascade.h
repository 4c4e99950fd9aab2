#pragma once

#include "cssreader.h"

#include <array>
#include <memory>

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

    const CssComponents &value() const { return *shared; }

    bool losesTo(bool otherImportant, int otherSpecificity) const
    {
        // The later one wins a tie, and every declaration comes later.
        if (!set || important != otherImportant)
            return !set || otherImportant;
        return otherSpecificity >= specificity;
    }
};

using Slots = std::array<Candidate, SlotCount>;

// The cascade: `light` what a browser in light mode uses, `all` what one in
// dark mode uses, where the dark rules count too. Rules for html, body,
// :root and * and the bare ::-webkit-scrollbar pseudo-elements count, in the
// cascade's order: !important first, then specificity, then the later one.
struct Cascade {
    Slots light;
    Slots all;
    qint64 order = 0;

    // A style rule as the CSS reader hands it over: its selectors, then
    // each declaration of its block. Of the selectors only the highest
    // specificity per target is kept, so that a rule costs the same for one
    // selector as for thousands.
    void startRule(bool dark);
    void addSelector(const CssComponents &selector);
    void addDeclaration(const CssDeclaration &declaration);
    // A style attribute's declaration, which beats every selector.
    void addAttribute(const CssDeclaration &declaration);

    // Whether a dark rule won a slot in dark mode: then the page has a dark
    // scheme of its own.
    bool hasDarkScheme() const;

private:
    void add(int slot, const std::shared_ptr<const CssComponents> &value, bool important, int specificity, bool dark);

    // The rule being read: per target the highest specificity, -1 for none.
    std::array<int, 8> m_best{};
    bool m_dark = false;
};

} // namespace PageImportPrivate
