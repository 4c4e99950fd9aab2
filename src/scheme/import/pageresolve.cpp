/*
 * Turns a cascade's winning declarations into colour schemes. offersOf lists, for each role, every
 * value the slots can give it, with the old browsers' properties first. resolveColours takes the
 * first usable colour for each role, lays translucent ones over the page background, and falls
 * back on colours derived from scrollbar-base-color. tablesOf prepares a scope's own, page and
 * dark tables with custom properties resolved. The ScopeTables overloads feed those tables to
 * resolveColours for light and dark mode.
 */
#include "pageresolve.h"

#include "csscolor.h"
#include "derive.h"
#include "pagevars.h"

#include <array>
#include <utility>

namespace PageImportPrivate {

namespace {

// What one table offers for each role, in the order in which they count.
struct Offers {
    Found background; // the page's, or the scope's elements'
    Found base;       // scrollbar-base-color
    std::array<QList<Found>, 7> roles; // in the report's order, as `order` below
};

constexpr TColorRole order[] = {TColorRole::Arrow,      TColorRole::Scrollbar, TColorRole::DLight,
                                TColorRole::Highlight,  TColorRole::Darkshadow, TColorRole::Shadow,
                                TColorRole::Face};

Offers offersOf(const Slots &table, bool quirks)
{
    auto value = [&table](Slot slot) { return table[slot].usable(); };
    // A declaration whose var() the page cannot resolve gives nothing, and
    // says so.
    auto unresolvable = [&table](Slot slot) {
        return table[slot].set && table[slot].unresolvable ? Found{Found::Unresolvable, 0, 1, cssText(table[slot].value())}
                                                          : Found{};
    };
    auto background = [&](Slot slot) { return value(slot) ? backgroundColourOf(*value(slot)) : unresolvable(slot); };
    auto legacy = [&](Slot slot) { return value(slot) ? legacyColourOf(*value(slot), quirks) : unresolvable(slot); };

    // Without a usable scrollbar-color, both halves carry the same unresolvable or empty result,
    // so the thumb and the track report it alike.
    const auto [thumb, track] = value(ScrollbarColor)
        ? scrollbarColours(*value(ScrollbarColor))
        : std::pair<Found, Found>{unresolvable(ScrollbarColor), unresolvable(ScrollbarColor)};
    const Bevel bevel = value(ThumbShadow) ? bevelOf(*value(ThumbShadow)) : Bevel{};
    const Found arrow = value(ArrowImage) ? arrowOf(*value(ArrowImage)) : Found{};

    Offers offers;
    offers.background = background(PageBackground);
    offers.base = legacy(LegacyBase);
    offers.roles = {
        QList<Found>{legacy(LegacyArrow), arrow},
        QList<Found>{legacy(LegacyTrack), background(TrackBackground), background(ScrollbarBackground), track},
        QList<Found>{legacy(Legacy3dLight), bevel.dlight},
        QList<Found>{legacy(LegacyHighlight), bevel.highlight},
        QList<Found>{legacy(LegacyDarkshadow), bevel.darkshadow},
        QList<Found>{legacy(LegacyShadow), bevel.shadow},
        QList<Found>{legacy(LegacyFace), background(ThumbBackground), background(ButtonBackground), thumb},
    };
    return offers;
}

} // namespace

PageColours resolveColours(const Slots &table, bool quirks, const Slots *below)
{
    Offers offers = offersOf(table, quirks);
    if (below) {
        // What the scope's own rules give comes first; the page's rules
        // after them, for what they leave open.
        const Offers page = offersOf(*below, quirks);
        // The page's background or base is used only where the scope's own is not a colour and the
        // page's says something; so an unresolvable page value can replace a scope's unresolvable
        // or missing one.
        if (offers.background.kind != Found::Color && page.background.kind != Found::None)
            offers.background = page.background;
        if (offers.base.kind != Found::Color && page.base.kind != Found::None)
            offers.base = page.base;
        // Appending keeps every candidate of the scope ahead of the page's for the same role, so a
        // scope's ThumbBackground beats the page's scrollbar-face-color for Face.
        for (std::size_t i = 0; i < offers.roles.size(); ++i)
            offers.roles[i] += page.roles[i];
    }

    PageColours colours;

    // The page's background first: a colour that is not opaque lies on it.
    colours.background = offers.background;
    const Found &page = colours.background;
    // White is used where the page has no background colour; a translucent page background is laid
    // over white, and every later translucent colour is laid over that result.
    TColor pageColour = clWhite;
    if (page.kind == Found::Color)
        pageColour = blendOver(page.color, page.alpha, clWhite);
    colours.scheme.Background = pageColour;

    const Found &base = offers.base;
    std::optional<TColorScheme> derived;
    if (base.kind == Found::Color)
        derived = deriveScheme(blendOver(base.color, base.alpha, pageColour));

    std::pair<TColorRole, QList<Found>> roles[7];
    for (std::size_t i = 0; i < offers.roles.size(); ++i)
        roles[i] = {order[i], offers.roles[i]};
    colours.anyColour = derived.has_value();
    // Each role keeps the first colour, the first unresolvable value and the first dropped value
    // without "#", in list order; a colour anywhere wins over an earlier unresolvable value. For
    // example, LegacyFace with an unresolvable var() followed by ThumbBackground #333333 gives
    // Face #333333 as Opaque.
    for (const auto &[role, candidates] : roles) {
        const Found *found = nullptr;
        const Found *unresolvable = nullptr;
        const Found *dropped = nullptr; // hexadecimal without "#" in the standards
        for (const Found &candidate : candidates) {
            if (candidate.kind == Found::Color && !found)
                found = &candidate;
            if (candidate.kind == Found::Unresolvable && !unresolvable)
                unresolvable = &candidate;
            if (candidate.kind == Found::None && candidate.hashless && !dropped)
                dropped = &candidate;
        }
        RoleOutcome outcome;
        outcome.role = role;
        if (found && found->hashless) {
            outcome.hashless = true;
            outcome.text = found->text;
        }
        if (found) {
            colours.anyColour = true;
            if (found->alpha < 1) {
                colours.scheme[role] = blendOver(found->color, found->alpha, pageColour);
                outcome.kind = RoleOutcome::Blended;
                outcome.text = found->text;
            } else {
                colours.scheme[role] = found->color;
                outcome.kind = RoleOutcome::Opaque;
            }
        } else if (derived) {
            colours.scheme[role] = (*derived)[role];
            outcome.kind = RoleOutcome::Derived;
        } else if (unresolvable) {
            outcome.kind = RoleOutcome::Unresolvable;
            outcome.text = unresolvable->text;
        } else if (dropped) {
            outcome.hashless = true;
            outcome.text = dropped->text;
        }
        colours.roles << outcome;
    }
    return colours;
}

ScopeTables tablesOf(const Cascade &cascade, const ScopeRules &rules)
{
    const ScopeRules &page = cascade.page();
    ScopeTables tables;
    tables.quirks = cascade.quirks;
    // For the page's own rules there is no below table: own and light are the same, and dark comes
    // from the root's condition rules where there are any, else from the system setting's.
    if (&rules == &page) {
        tables.own = withCustomProperties(page.light, page.lightProperties, nullptr);
        tables.light = tables.own;
        if (Cascade::hasSelectedScheme(page))
            tables.dark = withCustomProperties(page.selected, page.selectedProperties, nullptr);
        else if (Cascade::hasDarkScheme(page))
            tables.dark = withCustomProperties(page.all, page.allProperties, nullptr);
        return tables;
    }
    // What the scope does not say, the page's rules for every element and
    // what the root passes down say.
    tables.own = withCustomProperties(rules.light, rules.lightProperties, &page.lightProperties);
    tables.below = withCustomProperties(page.light, page.lightProperties, nullptr);
    tables.light = tables.own;
    // light fills each slot the scope leaves unset with the page's, for the options, which each
    // come from a single declaration.
    for (std::size_t slot = 0; slot < tables.light.size(); ++slot)
        if (!tables.light[slot].set)
            tables.light[slot] = (*tables.below)[slot];
    // The theme toggle's colours where the rules have them: with both
    // switches they are the same as the system setting's.
    if (Cascade::hasSelectedScheme(rules)) {
        tables.dark = withCustomProperties(rules.selected, rules.selectedProperties, &page.selectedProperties);
        tables.darkBelow = withCustomProperties(page.selected, page.selectedProperties, nullptr);
    } else if (Cascade::hasDarkScheme(rules)) {
        tables.dark = withCustomProperties(rules.all, rules.allProperties, &page.allProperties);
        tables.darkBelow = withCustomProperties(page.all, page.allProperties, nullptr);
    }
    return tables;
}

PageColours resolveColours(const ScopeTables &tables)
{
    // Colours resolve from own and below rather than light. Otherwise a page's legacy slot merged
    // into light would outrank a property the scope sets itself.
    return resolveColours(tables.own, tables.quirks, tables.below ? &*tables.below : nullptr);
}

std::optional<TColorScheme> darkScheme(const ScopeTables &tables)
{
    // Where neither the scope nor the page has dark rules, there is no dark scheme at all, not a
    // copy of the light one.
    if (!tables.dark)
        return std::nullopt;
    return resolveColours(*tables.dark, tables.quirks, tables.darkBelow ? &*tables.darkBelow : nullptr).scheme;
}

} // namespace PageImportPrivate
