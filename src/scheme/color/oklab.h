#pragma once

#include <cstdint>

// Perceptual colour maths in Oklab and its polar form Oklch (Björn Ottosson,
// "A perceptual color space for image processing", 2020). Equal steps of L
// look like equal steps of lightness, and a colour keeps its hue when L or C
// changes, which is what deriving bevel, hover and dark colours needs. Every
// function that makes a colour from a scheme's colour lives here.

struct OkLab {
    double L = 0; // 0 black to 1 white
    double a = 0; // green (-) to red (+)
    double b = 0; // blue (-) to yellow (+)
};

struct OkLch {
    double L = 0;
    double C = 0; // chroma, 0 for a grey
    double h = 0; // hue angle in degrees, 0 to 360
};

// A resolved sRGB colour 0x00BBGGRR (bits 24-31 ignored) to Oklab.
OkLab srgbToOklab(std::uint32_t rgb);

// Its Oklab lightness alone, 0 for black to 1 for white.
double oklabLightness(std::uint32_t rgb);

// The Euclidean distance of two resolved colours in Oklab: how far apart
// they look.
double oklabDistance(std::uint32_t first, std::uint32_t second);

OkLch toOklch(const OkLab &lab);
OkLab fromOklch(const OkLch &lch);

// Back to 0x00BBGGRR. A colour outside sRGB keeps its lightness and hue and
// gives up chroma until it fits, so it never shifts hue as clipped channels
// would; lightness outside 0..1 becomes black or white.
std::uint32_t oklabToSrgb(const OkLab &lab);
std::uint32_t oklchToSrgb(const OkLch &lch);

// The colour with its Oklab lightness moved by `deltaL`, hue and chroma kept
// as far as sRGB allows.
std::uint32_t shiftLightness(std::uint32_t rgb, double deltaL);

// The colour nearest to `rgb` in lightness, same hue, whose WCAG contrast
// ratio against `against` is at least `minimumRatio`: it moves away from
// `against` on the side with more room, and to the other side when that side
// cannot reach the ratio. When neither can (the ratio asks for more than
// black or white give), the better of black and white comes back.
std::uint32_t reachContrast(std::uint32_t rgb, std::uint32_t against, double minimumRatio);
