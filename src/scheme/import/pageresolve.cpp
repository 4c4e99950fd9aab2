#include "pageresolve.h"

#include "csscolor.h"
#include "derive.h"

#include <utility>

namespace PageImportPrivate {

PageColours resolveColours(const Slots &table)
{
    auto value = [&table](Slot slot) -> const CssComponents * {
        return table[slot].set ? &table[slot].value() : nullptr;
    };
    auto colour = [&](Slot slot) { return value(slot) ? colourOf(*value(slot)) : Found{}; };
    auto background = [&](Slot slot) { return value(slot) ? backgroundColourOf(*value(slot)) : Found{}; };

    const auto [thumb, track] = value(ScrollbarColor) ? scrollbarColours(*value(ScrollbarColor))
                                                      : std::pair<Found, Found>{};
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

    const Found base = colour(LegacyBase);
    std::optional<TColorScheme> derived;
    if (base.kind == Found::Color)
        derived = deriveScheme(blendOver(base.color, base.alpha, pageColour));

    const std::pair<TColorRole, QList<Found>> roles[] = {
        {TColorRole::Arrow, {colour(LegacyArrow), arrow}},
        {TColorRole::Scrollbar, {colour(LegacyTrack), background(TrackBackground), background(ScrollbarBackground), track}},
        {TColorRole::DLight, {colour(Legacy3dLight), bevel.dlight}},
        {TColorRole::Highlight, {colour(LegacyHighlight), bevel.highlight}},
        {TColorRole::Darkshadow, {colour(LegacyDarkshadow), bevel.darkshadow}},
        {TColorRole::Shadow, {colour(LegacyShadow), bevel.shadow}},
        {TColorRole::Face, {colour(LegacyFace), background(ThumbBackground), background(ButtonBackground), thumb}},
    };
    colours.anyColour = derived.has_value();
    for (const auto &[role, candidates] : roles) {
        const Found *found = nullptr;
        const Found *unresolvable = nullptr;
        for (const Found &candidate : candidates) {
            if (candidate.kind == Found::Color && !found)
                found = &candidate;
            if (candidate.kind == Found::Unresolvable && !unresolvable)
                unresolvable = &candidate;
        }
        RoleOutcome outcome;
        outcome.role = role;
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
        }
        colours.roles << outcome;
    }
    return colours;
}

std::optional<TColorScheme> darkScheme(const Cascade &cascade)
{
    if (!cascade.hasDarkScheme())
        return std::nullopt;
    return resolveColours(cascade.all).scheme;
}

} // namespace PageImportPrivate
