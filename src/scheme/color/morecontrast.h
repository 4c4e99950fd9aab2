#pragma once

#include "colorvalues.h"

// The thumb's colours for readers who ask for more contrast
// (prefers-contrast: more): each of thumb, hover and active keeps its Oklch
// hue (and its chroma as far as sRGB allows) and moves in lightness away
// from the track until it reaches moreContrastMinimum against it; a colour
// that already does stays as it is. Where that leaves hover or active no
// longer visibly apart from the thumb (or active from hover), it moves on,
// away from the track, as far as there is room. System colours are resolved
// now; the results are direct colours.
//
// 4.5:1 is always reachable: against any track, black or white gives at
// least 4.58:1.

inline constexpr double moreContrastMinimum = 4.5;

struct ThumbColors {
    TColor thumb = 0;
    TColor hover = 0;
    TColor active = 0;

    friend bool operator==(const ThumbColors &, const ThumbColors &) = default;
};

ThumbColors moreContrastThumb(const ThumbColors &colors, TColor track);
