#include "pageresolve.h"

#include "csscolor.h"
#include "derive.h"
#include "pagevars.h"

#include <utility>

namespace PageImportPrivate {

PageColours resolveColours(const Slots &table, bool quirks)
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

    const auto [thumb, track] = value(ScrollbarColor)
        ? scrollbarColours(*value(ScrollbarColor))
        : std::pair<Found, Found>{unresolvable(ScrollbarColor), unresolvable(ScrollbarColor)};
    const Bevel bevel = value(ThumbShadow) ? bevelOf(*value(ThumbShadow)) : Bevel{};
    const Found arrow = value(ArrowImage) ? arrowOf(*value(ArrowImage)) : Found{};

    PageColours colours;

    // The page's background first: a colour that is not opaque lies on it.
    colours.background = background(PageBackground);
    const Found &page = colours.background;
    TColor pageColour = clWhite;
    if (page.kind == Found::Color)
        pageColour = blendOver(page.color, page.alpha, clWhite);
    colours.scheme.Background = pageColour;

    const Found base = legacy(LegacyBase);
    std::optional<TColorScheme> derived;
    if (base.kind == Found::Color)
        derived = deriveScheme(blendOver(base.color, base.alpha, pageColour));

    const std::pair<TColorRole, QList<Found>> roles[] = {
        {TColorRole::Arrow, {legacy(LegacyArrow), arrow}},
        {TColorRole::Scrollbar, {legacy(LegacyTrack), background(TrackBackground), background(ScrollbarBackground), track}},
        {TColorRole::DLight, {legacy(Legacy3dLight), bevel.dlight}},
        {TColorRole::Highlight, {legacy(LegacyHighlight), bevel.highlight}},
        {TColorRole::Darkshadow, {legacy(LegacyDarkshadow), bevel.darkshadow}},
        {TColorRole::Shadow, {legacy(LegacyShadow), bevel.shadow}},
        {TColorRole::Face, {legacy(LegacyFace), background(ThumbBackground), background(ButtonBackground), thumb}},
    };
    colours.anyColour = derived.has_value();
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
    const bool isPage = &rules == &page;
    auto merged = [&](const Slots &own, const CustomProperties &properties, const Slots &pageSlots,
                      const CustomProperties &pageProperties) {
        Slots table = withCustomProperties(own, properties, isPage ? nullptr : &pageProperties);
        if (!isPage) {
            // What the scope does not say, the page's rules for every
            // element and what the root passes down say.
            const Slots inherited = withCustomProperties(pageSlots, pageProperties, nullptr);
            for (std::size_t slot = 0; slot < table.size(); ++slot)
                if (!table[slot].set)
                    table[slot] = inherited[slot];
        }
        return table;
    };
    ScopeTables tables;
    tables.quirks = cascade.quirks;
    tables.own = withCustomProperties(rules.light, rules.lightProperties, isPage ? nullptr : &page.lightProperties);
    tables.light = merged(rules.light, rules.lightProperties, page.light, page.lightProperties);
    if (Cascade::hasDarkScheme(rules))
        tables.dark = merged(rules.all, rules.allProperties, page.all, page.allProperties);
    return tables;
}

std::optional<TColorScheme> darkScheme(const ScopeTables &tables)
{
    if (!tables.dark)
        return std::nullopt;
    return resolveColours(*tables.dark, tables.quirks).scheme;
}

} // namespace PageImportPrivate
