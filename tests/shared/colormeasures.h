#pragma once

#include "colorvalues.h"
#include "oklab.h"

#include <cmath>
#include <cstdint>

// The measures the colour tests hold results to, kept apart from the code
// under test: a promise such as "hue kept within 10°" or "visibly different"
// is checked with a ruler of the test's own.

// The shortest angle between two hues in degrees, 0 to 180.
inline double hueDistance(double first, double second)
{
    const double distance = std::fmod(std::abs(first - second), 360.0);
    return distance > 180.0 ? 360.0 - distance : distance;
}

// The euclidean distance of two colours in Oklab, system colours resolved.
inline double oklabDistance(TColor first, TColor second)
{
    const OkLab a = srgbToOklab(ColorToRGB(first) & 0xFFFFFF);
    const OkLab b = srgbToOklab(ColorToRGB(second) & 0xFFFFFF);
    return std::hypot(a.L - b.L, a.a - b.a, a.b - b.b);
}
