#include "contrast.h"

#include "colorscheme.h"

#include <cmath>
#include <utility>

namespace {

// One sRGB channel, 0 to 255, as linear light. WCAG 2.0 and 2.1 print the
// threshold as 0.03928, the sRGB standard and WCAG 2.2 as 0.04045; no 8-bit
// value lies between the two (10/255 = 0.0392, 11/255 = 0.0431), so both give
// the same figures.
double linearChannel(std::uint32_t channel)
{
    const double c = double(channel) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

double relativeLuminance(std::uint32_t rgb)
{
    const double r = linearChannel(rgb & 0xFF);
    const double g = linearChannel((rgb >> 8) & 0xFF);
    const double b = linearChannel((rgb >> 16) & 0xFF);
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

double contrastRatio(TColor first, TColor second)
{
    double a = relativeLuminance(ColorToRGB(first));
    double b = relativeLuminance(ColorToRGB(second));
    if (a < b)
        std::swap(a, b);
    return (a + 0.05) / (b + 0.05);
}

bool meetsUiContrast(double ratio)
{
    return ratio >= uiContrastMinimum;
}

QString formatContrastRatio(double ratio)
{
    // The small allowance keeps an exact 21 that the division left a hair
    // below it from reading 20,99.
    const long long hundredths = static_cast<long long>(std::floor(ratio * 100.0 + 1e-7));
    return QStringLiteral("%1,%2:1")
        .arg(hundredths / 100)
        .arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

namespace {

struct ContrastPair {
    const char *part;       // the part that has to stand out
    TColorRole partRole;
    const char *background; // what it stands on
    TColorRole backgroundRole;
};

// The thumb moves on the track, the arrow is drawn on the button's face.
// Roles are named by the captions of the window's labels.
constexpr ContrastPair contrastPairs[] = {
    {"Schieber (Face %1)", TColorRole::Face, "Leiste (Track %1)", TColorRole::Scrollbar},
    {"Pfeil (Arrow %1)", TColorRole::Arrow, "Fläche (Face %1)", TColorRole::Face},
};

} // namespace

ContrastReport checkSchemeContrast(const TColorScheme &scheme)
{
    ContrastReport report;
    for (const ContrastPair &pair : contrastPairs) {
        const double ratio = contrastRatio(scheme[pair.partRole], scheme[pair.backgroundRole]);
        const bool meets = meetsUiContrast(ratio);
        report.allMeet = report.allMeet && meets;
        report.text += QString::fromUtf8(pair.part).arg(ColorToHtml(scheme[pair.partRole]))
            + QStringLiteral(" gegen ")
            + QString::fromUtf8(pair.background).arg(ColorToHtml(scheme[pair.backgroundRole]))
            + QStringLiteral(": ") + formatContrastRatio(ratio)
            + (meets ? QStringLiteral(", ausreichend (mindestens 3:1)\n")
                     : QStringLiteral(", zu gering (unter 3:1)\n"));
    }
    return report;
}
