#include "morecontrast.h"

#include "oklab.h"
#include "schemevariants.h"

#include <cmath>

namespace {

std::uint32_t resolved(TColor color)
{
    return ColorToRGB(color) & 0xFFFFFF;
}

// `rgb` at the minimum against the track, moved on away from it while it
// stays too close to one of `apart` and there is room.
std::uint32_t apartFrom(std::uint32_t rgb, std::uint32_t track, double away,
                        std::initializer_list<std::uint32_t> apart)
{
    std::uint32_t candidate = reachContrast(rgb, track, moreContrastMinimum);
    for (int step = 0; step < 12; ++step) {
        bool close = false;
        for (const std::uint32_t other : apart)
            close = close || oklabDistance(candidate, other) < visibleOklabDistance;
        if (!close)
            return candidate;
        const std::uint32_t next = reachContrast(shiftLightness(candidate, away * shadeStep), track,
                                                 moreContrastMinimum);
        if (next == candidate)
            return candidate; // no room left on that side
        candidate = next;
    }
    return candidate;
}

} // namespace

ThumbColors moreContrastThumb(const ThumbColors &colors, TColor color)
{
    const std::uint32_t track = resolved(color);
    const std::uint32_t thumb = reachContrast(resolved(colors.thumb), track, moreContrastMinimum);
    const double away = oklabLightness(thumb) >= oklabLightness(track) ? 1.0 : -1.0;
    // A hover or active that equals the thumb (the classic look's, where the
    // thumb does not change under the pointer) stays equal to it.
    const auto shade = [&](TColor shadeColor, std::initializer_list<std::uint32_t> apart) {
        if (resolved(shadeColor) == resolved(colors.thumb))
            return thumb;
        return apartFrom(resolved(shadeColor), track, away, apart);
    };
    const std::uint32_t hover = shade(colors.hover, {thumb});
    const std::uint32_t active = shade(colors.active, {thumb, hover});
    return {TColor(thumb), TColor(hover), TColor(active)};
}
