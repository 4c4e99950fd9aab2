#include "schemevariants.h"

#include "contrast.h"
#include "oklab.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

std::uint32_t resolved(TColor color)
{
    return ColorToRGB(color) & 0xFFFFFF;
}

// Which way Face moves: away from the track, so that the thumb stands out
// more, unless Face has no room left on that side.
double shadeDirection(std::uint32_t face, std::uint32_t track)
{
    const double faceL = oklabLightness(face);
    const double away = faceL >= oklabLightness(track) ? 1.0 : -1.0;
    return faceL + away * 2 * shadeStep > 1.0 || faceL + away * 2 * shadeStep < 0.0 ? -away : away;
}

// A thumb colour one step from `base` in `direction` that keeps 3:1 against
// the track and stays visibly apart from every colour in `apart`; when the
// contrast pulls it back too close, larger steps on either side are tried.
std::uint32_t thumbShade(std::uint32_t base, double direction, std::uint32_t track,
                         std::initializer_list<std::uint32_t> apart)
{
    const auto fits = [&](std::uint32_t candidate) {
        return std::all_of(apart.begin(), apart.end(),
                           [&](std::uint32_t other) { return oklabDistance(candidate, other) >= visibleOklabDistance; });
    };
    std::uint32_t candidate = base;
    for (int factor = 1; factor <= 12; ++factor) {
        for (const double side : {1.0, -1.0}) {
            candidate = reachContrast(shiftLightness(base, side * direction * factor * shadeStep), track,
                                      uiContrastMinimum);
            if (fits(candidate))
                return candidate;
        }
    }
    return candidate;
}

OkLch lchOf(TColor color)
{
    return toOklch(srgbToOklab(resolved(color)));
}

std::uint32_t withLightness(const OkLch &lch, double L)
{
    return oklchToSrgb({std::clamp(L, 0.0, 1.0), lch.C, lch.h});
}

// An edge of the dark bevel: `own` at lightness `L`; where the light bevel
// had it level with or beyond its inner neighbour (`wasBeyond`), moved on in
// `direction` should 8-bit rounding have put it short of `inner`, the dark
// neighbour's lightness, so that the order that made the bevel raised holds.
std::uint32_t darkEdge(const OkLch &own, double L, bool wasBeyond, double inner, int direction)
{
    constexpr double nudge = 0.002; // smaller than any 8-bit step of lightness
    for (;;) {
        const std::uint32_t rgb = withLightness(own, L);
        const double got = oklabLightness(rgb);
        if (!wasBeyond || (direction > 0 ? got >= inner : got <= inner) || L >= 1.0 || L <= 0.0)
            return rgb;
        L = std::clamp(L + direction * nudge, 0.0, 1.0);
    }
}

} // namespace

TColor automaticHover(const TColorScheme &scheme)
{
    const std::uint32_t face = resolved(scheme.Face);
    const std::uint32_t track = resolved(scheme.Scrollbar);
    return TColor(thumbShade(face, shadeDirection(face, track), track, {face}));
}

TColor automaticActive(const TColorScheme &scheme)
{
    // One more step on from hover, the same way, so that pressing reads as
    // more of what the pointer began.
    const std::uint32_t face = resolved(scheme.Face);
    const std::uint32_t track = resolved(scheme.Scrollbar);
    const std::uint32_t hover = std::uint32_t(automaticHover(scheme));
    return TColor(thumbShade(hover, shadeDirection(face, track), track, {face, hover}));
}

TColor hoverColor(const ColorChoice &choice, const TColorScheme &scheme)
{
    return choice.automatic ? automaticHover(scheme) : choice.color;
}

TColor activeColor(const ColorChoice &choice, const TColorScheme &scheme)
{
    return choice.automatic ? automaticActive(scheme) : choice.color;
}

TColorScheme automaticDarkScheme(const TColorScheme &s)
{
    const OkLch track = lchOf(s.Scrollbar);
    const OkLch face = lchOf(s.Face);
    const OkLch background = lchOf(s.Background);
    const OkLch arrow = lchOf(s.Arrow);

    TColorScheme dark;
    dark.Scrollbar = TColor(withLightness(track, std::clamp(1.0 - track.L, 0.16, 0.30)));
    dark.Background = TColor(withLightness(background, std::clamp(1.0 - background.L, 0.14, 0.25)));
    dark.Face = TColor(reachContrast(withLightness(face, std::clamp(1.0 - face.L, 0.50, 0.75)),
                                     std::uint32_t(dark.Scrollbar), uiContrastMinimum));
    const double darkFaceL = oklabLightness(std::uint32_t(dark.Face));
    // From the face outwards, each edge against the one inside it.
    const struct {
        TColorRole edge, inner;
        int direction;
    } edges[] = {{TColorRole::DLight, TColorRole::Face, +1},
                 {TColorRole::Highlight, TColorRole::DLight, +1},
                 {TColorRole::Shadow, TColorRole::Face, -1},
                 {TColorRole::Darkshadow, TColorRole::Shadow, -1}};
    for (const auto &[edge, inner, direction] : edges) {
        const OkLch own = lchOf(s[edge]);
        const double lightInner = lchOf(s[inner]).L;
        const bool wasBeyond = direction > 0 ? own.L >= lightInner : own.L <= lightInner;
        dark[edge] = TColor(darkEdge(own, darkFaceL + (own.L - face.L), wasBeyond,
                                     oklabLightness(std::uint32_t(dark[inner])), direction));
    }
    dark.Arrow = TColor(reachContrast(withLightness(arrow, darkFaceL + (arrow.L - face.L)), std::uint32_t(dark.Face),
                                      uiContrastMinimum));
    return dark;
}

std::optional<TColorScheme> darkColors(const SchemeDocument &document)
{
    switch (document.options.dark.kind) {
    case DarkVariant::None: break;
    case DarkVariant::Automatic: return automaticDarkScheme(document.colors);
    case DarkVariant::FromFile: return document.options.dark.colors;
    }
    return std::nullopt;
}

std::optional<SchemeDocument> darkDocument(const SchemeDocument &document)
{
    const std::optional<TColorScheme> colors = darkColors(document);
    if (!colors)
        return std::nullopt;
    SchemeDocument dark{*colors, document.options};
    dark.options.hover = ColorChoice::derived();
    dark.options.active = ColorChoice::derived();
    return dark;
}
