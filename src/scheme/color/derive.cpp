#include "derive.h"

#include "contrast.h"
#include "oklab.h"

#include <algorithm>

namespace {

constexpr double bevelSpan = 0.8; // four steps of 0.2
constexpr double nudge = 0.002;   // smaller than any 8-bit step of lightness

// The face's hue and chroma at `lightness`; then, should 8-bit rounding have
// put it level with (or past) `limit`, moved on in `direction` until it
// stands clear of it or reaches black or white.
std::uint32_t edge(const OkLch &face, double lightness, double limit, int direction, bool strict)
{
    for (;;) {
        const std::uint32_t rgb = oklchToSrgb({lightness, face.C, face.h});
        const double got = oklabLightness(rgb);
        const bool clear = direction > 0 ? (strict ? got > limit : got >= limit)
                                         : (strict ? got < limit : got <= limit);
        if (clear || lightness >= 1.0 || lightness <= 0.0)
            return rgb;
        lightness = std::clamp(lightness + direction * nudge, 0.0, 1.0);
    }
}

} // namespace

TColorScheme deriveScheme(TColor faceColor)
{
    const std::uint32_t face = ColorToRGB(faceColor) & 0xFFFFFF;
    const OkLch lch = toOklch(srgbToOklab(face));
    const double L = std::clamp(lch.L, 0.0, 1.0);

    // Half the span on each side, or what the side has and the rest on the
    // other; the span (0.8) is below the whole range, so it always fits.
    double up = std::min(bevelSpan / 2, 1.0 - L);
    double down = bevelSpan - up;
    if (down > L) {
        down = L;
        up = std::min(bevelSpan - down, 1.0 - L);
    }

    TColorScheme scheme;
    scheme.Face = TColor(face);
    scheme.DLight = TColor(edge(lch, L + up / 2, lch.L, +1, up > 0));
    scheme.Highlight = TColor(edge(lch, L + up, oklabLightness(std::uint32_t(scheme.DLight)), +1, false));
    scheme.Shadow = TColor(edge(lch, L - down / 2, lch.L, -1, down > 0));
    scheme.Darkshadow = TColor(edge(lch, L - down, oklabLightness(std::uint32_t(scheme.Shadow)), -1, false));
    scheme.Arrow = TColor(reachContrast(face, face, 7.0));
    scheme.Scrollbar = TColor(reachContrast(face, face, uiContrastMinimum));
    scheme.Background = clWhite;
    return scheme;
}
