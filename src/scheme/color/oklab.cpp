/*
 * Converts between resolved 0x00BBGGRR sRGB values and Oklab or Oklch, and searches lightness for
 * a contrast ratio. srgbToOklab decodes each byte to linear light, mixes the channels into LMS,
 * takes cube roots and mixes those into Lab; oklabToSrgb runs the same path backwards, bisects the
 * chroma when the result falls outside the gamut, then encodes and rounds each channel to a byte.
 * shiftLightness and reachContrast are built on these two, with contrastRatio judging each
 * candidate. No function keeps state.
 */
#include "oklab.h"

#include "contrast.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

struct Rgb {
    double r = 0, g = 0, b = 0; // linear light, 0..1 inside the gamut
};

// The sRGB decoding curve for a channel in 0..1: a straight segment near black, a 2.4 power above
// it; 0.5 becomes (0.555 / 1.055)^2.4, about 0.214 linear.
double toLinear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// The inverse of toLinear, taking linear light back to the encoded 0..1 value.
double fromLinear(double channel)
{
    return channel <= 0.0031308 ? 12.92 * channel : 1.055 * std::pow(channel, 1.0 / 2.4) - 0.055;
}

OkLab fromLms(double l, double m, double s)
{
    // The cube roots give Oklab its near-uniform lightness; std::cbrt also accepts the negative
    // values an out-of-gamut mix can give.
    const double l_ = std::cbrt(l), m_ = std::cbrt(m), s_ = std::cbrt(s);
    return {0.2104542553 * l_ + 0.7936177850 * m_ - 0.0040720468 * s_,
            1.9779984951 * l_ - 2.4285922050 * m_ + 0.4505937099 * s_,
            0.0259040371 * l_ + 0.7827717662 * m_ - 0.8086757660 * s_};
}

// The inverse path; a colour outside sRGB comes back with channels below 0 or above 1, which
// fits() detects.
Rgb toLinearRgb(const OkLab &lab)
{
    const double l_ = lab.L + 0.3963377774 * lab.a + 0.2158037573 * lab.b;
    const double m_ = lab.L - 0.1055613458 * lab.a - 0.0638541728 * lab.b;
    const double s_ = lab.L - 0.0894841775 * lab.a - 1.2914855480 * lab.b;
    const double l = l_ * l_ * l_, m = m_ * m_ * m_, s = s_ * s_ * s_;
    return {+4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s,
            -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s,
            -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s};
}

// Round-off leaves in-gamut colours such as pure white a hair past 1, and without this margin they
// would be bisected needlessly; greyChroma is the chroma below which fromOklch treats a colour as
// grey.
constexpr double gamutMargin = 1e-6;
constexpr double greyChroma = 1e-6;

bool fits(const Rgb &rgb)
{
    return rgb.r >= -gamutMargin && rgb.r <= 1 + gamutMargin && rgb.g >= -gamutMargin && rgb.g <= 1 + gamutMargin
        && rgb.b >= -gamutMargin && rgb.b <= 1 + gamutMargin;
}

// The inner clamp keeps std::pow off negative input, since fits() lets channels slip up to the
// margin past 0 or 1; linear 1.0 gives 255.
int toByte(double linear)
{
    return int(std::lround(std::clamp(fromLinear(std::clamp(linear, 0.0, 1.0)), 0.0, 1.0) * 255.0));
}

} // namespace

OkLab srgbToOklab(std::uint32_t rgb)
{
    // Red is the low byte, blue bits 16 to 23, matching the packing at the end of oklabToSrgb.
    const double r = toLinear((rgb & 0xFF) / 255.0);
    const double g = toLinear(((rgb >> 8) & 0xFF) / 255.0);
    const double b = toLinear(((rgb >> 16) & 0xFF) / 255.0);
    return fromLms(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b,
                   0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b,
                   0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
}

double oklabLightness(std::uint32_t rgb)
{
    return srgbToOklab(rgb).L;
}

double oklabDistance(std::uint32_t first, std::uint32_t second)
{
    const OkLab a = srgbToOklab(first);
    const OkLab b = srgbToOklab(second);
    return std::hypot(a.L - b.L, a.a - b.a, a.b - b.b);
}

OkLch toOklch(const OkLab &lab)
{
    // Degrees mapped into 0..360; a grey has a = b = 0, so atan2 gives hue 0.
    double h = std::atan2(lab.b, lab.a) * 180.0 / std::numbers::pi;
    if (h < 0)
        h += 360.0;
    return {lab.L, std::hypot(lab.a, lab.b), h};
}

OkLab fromOklch(const OkLch &lch)
{
    // The reference matrices leave a grey a chroma of some 1e-8; kept, it
    // tips a channel that lies on a rounding edge and tints the grey.
    if (lch.C < greyChroma)
        return {lch.L, 0, 0};
    const double radians = lch.h * std::numbers::pi / 180.0;
    return {lch.L, lch.C * std::cos(radians), lch.C * std::sin(radians)};
}

std::uint32_t oklabToSrgb(const OkLab &lab)
{
    // Lightness at or past the ends gives exact white or black before the matrices, so a shifted
    // lightness beyond 0..1 never rounds to a tinted near-white.
    if (lab.L >= 1.0)
        return 0x00FFFFFF;
    if (lab.L <= 0.0)
        return 0x00000000;
    Rgb rgb = toLinearRgb(lab);
    if (!fits(rgb)) {
        // Bisect the chroma: the largest that fits at this lightness and hue.
        const OkLch lch = toOklch(lab);
        // Invariant: `inside` always fits (chroma 0 is a grey, which fits for 0 < L < 1) and
        // `outside` never does; the loop halves their gap until it is under 1e-7.
        double inside = 0, outside = lch.C;
        while (outside - inside > 1e-7) {
            const double middle = (inside + outside) / 2;
            (fits(toLinearRgb(fromOklch({lch.L, middle, lch.h}))) ? inside : outside) = middle;
        }
        rgb = toLinearRgb(fromOklch({lch.L, inside, lch.h}));
    }
    return std::uint32_t(toByte(rgb.r)) | std::uint32_t(toByte(rgb.g)) << 8 | std::uint32_t(toByte(rgb.b)) << 16;
}

std::uint32_t oklchToSrgb(const OkLch &lch)
{
    return oklabToSrgb(fromOklch(lch));
}

std::uint32_t shiftLightness(std::uint32_t rgb, double deltaL)
{
    OkLab lab = srgbToOklab(rgb);
    lab.L += deltaL;
    return oklabToSrgb(lab);
}

namespace {

// Bits 24 to 31 are masked off so only the resolved colour reaches contrastRatio.
double ratioOf(std::uint32_t first, std::uint32_t second)
{
    return contrastRatio(TColor(first & 0xFFFFFF), TColor(second & 0xFFFFFF));
}

// Bisects the lightness between the colour's own (too little contrast) and
// the end `bound` (enough), so the answer is the nearest that reaches it.
std::uint32_t nearestReaching(const OkLch &start, double bound, std::uint32_t against, double minimumRatio)
{
    // Invariant: `far` reaches the ratio and `near` does not; 40 halvings narrow the gap to about
    // 1e-12 of its start, well below one 8-bit step. `best` begins at the bound, which the caller
    // has checked.
    double near = start.L, far = bound;
    std::uint32_t best = oklchToSrgb({far, start.C, start.h});
    for (int step = 0; step < 40; ++step) {
        const double middle = (near + far) / 2;
        const std::uint32_t candidate = oklchToSrgb({middle, start.C, start.h});
        if (ratioOf(candidate, against) >= minimumRatio) {
            far = middle;
            best = candidate;
        } else {
            near = middle;
        }
    }
    return best;
}

} // namespace

std::uint32_t reachContrast(std::uint32_t rgb, std::uint32_t against, double minimumRatio)
{
    rgb &= 0xFFFFFF;
    // A colour that already reaches the ratio comes back unchanged apart from the mask.
    if (ratioOf(rgb, against) >= minimumRatio)
        return rgb;
    const OkLch start = toOklch(srgbToOklab(rgb));
    // A colour at least as light as `against` tries white's end first: L 0.6 against L 0.4 tries
    // bound 1.0, then 0.0.
    const bool lighterFirst = start.L >= srgbToOklab(against).L;
    for (const double bound : {lighterFirst ? 1.0 : 0.0, lighterFirst ? 0.0 : 1.0}) {
        // The end itself is tested at this chroma and hue first, so nearestReaching is called only
        // with a bound that reaches the ratio.
        if (ratioOf(oklchToSrgb({bound, start.C, start.h}), against) >= minimumRatio)
            return nearestReaching(start, bound, against, minimumRatio);
    }
    // Neither end reaches the ratio; on a tie white is returned.
    return ratioOf(0xFFFFFF, against) >= ratioOf(0x000000, against) ? 0xFFFFFFu : 0x000000u;
}
