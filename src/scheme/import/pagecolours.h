#pragma once

#include "colorscheme.h"
#include "cssreader.h"

#include <QString>

#include <utility>

namespace PageImportPrivate {

// A colour as a declaration gives it, for the scheme and for the report.
struct Found {
    enum Kind { None, Color, Unresolvable } kind = None;
    TColor color = 0;
    double alpha = 1;
    QString text; // as written, for the report
    // Hexadecimal digits without "#": a colour in quirks mode, none else.
    bool hashless = false;
};

// The value as one colour.
Found colourOf(const CssComponents &value);

// The value of one of the old browsers' scrollbar-*-color properties: in
// quirks mode also three or six hexadecimal digits without "#", whatever
// token CSS makes of them (D8D8D8 an ident, 0000FF and 00ff00 dimensions,
// 808080 a number).
Found legacyColourOf(const CssComponents &value, bool quirks);

// The colour among the parts of a background shorthand.
Found backgroundColourOf(const CssComponents &value);

// scrollbar-color: THUMB TRACK, or auto.
std::pair<Found, Found> scrollbarColours(const CssComponents &value);

// The thumb's bevel out of its inset shadows: of those towards the bottom
// right the nearer to the edge is Darkshadow and the next Shadow, of those
// towards the top left DLight and then Highlight.
struct Bevel {
    Found dlight, highlight, shadow, darkshadow;
};

Bevel bevelOf(const CssComponents &value);

// The fill of an arrow glyph given as an SVG data URL, the way the page for
// today's browsers draws the arrows.
Found arrowOf(const CssComponents &value);

} // namespace PageImportPrivate
