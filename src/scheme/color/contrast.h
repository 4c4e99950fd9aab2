#pragma once

#include "colorvalues.h"

#include <QString>

// Colour contrast after WCAG 2.x: relative luminance of an sRGB colour and
// the contrast ratio of two colours, (lighter + 0.05) / (darker + 0.05),
// from 1 (equal) to 21 (black and white).

// WCAG 2.1, success criterion 1.4.11: parts of a user interface need a
// contrast ratio of at least 3:1 against what lies next to them.
constexpr double uiContrastMinimum = 3.0;

// Relative luminance, 0 for black to 1 for white, of the resolved colour
// `rgb` (0x00BBGGRR; bits 24-31 are ignored).
double relativeLuminance(std::uint32_t rgb);

// The contrast ratio of two colours, system colours resolved now. Values
// 0x01000000 to 0x7FFFFFFF count by their low 24 bits, as in ColorToHtml.
// The order of the two colours does not matter.
double contrastRatio(TColor first, TColor second);

// Whether `ratio` reaches the 3:1 of user-interface parts. The exact ratio is
// compared, never a rounded one.
bool meetsUiContrast(double ratio);

// The ratio as German users write it, two decimals cut off (not rounded, so
// a ratio below 3 never reads "3,00"), with a decimal comma: "4,52:1".
QString formatContrastRatio(double ratio);

struct TColorScheme;

// The two pairs that must stand out, thumb against track and arrow against
// face, one German line each with its ratio and verdict, as `kolbrin-cli
// check` prints them and the window shows them. `allMeet` tells whether
// both reach 3:1.
struct ContrastReport {
    QString text;
    bool allMeet = true;
};

ContrastReport checkSchemeContrast(const TColorScheme &scheme);
