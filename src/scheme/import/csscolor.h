#pragma once

#include "colorvalues.h"
#include "cssreader.h"

#include <optional>

// A colour value as CSS Color 4 writes it: the 148 named colours and
// "transparent", #rgb, #rgba, #rrggbb and #rrggbbaa (alpha last),
// rgb()/rgba()/hsl()/hsla() in the comma and in the space syntax, hwb(),
// and the system colours (ButtonFace, ThreeDShadow, Scrollbar, …), which
// become the scheme's own system colours so that they follow the desktop.
struct CssColor {
    enum Kind {
        Color,        // color and alpha hold it
        Unresolvable, // var(), calc(), currentColor, inherit and the like
        Invalid,      // no colour at all
    };
    Kind kind = Invalid;
    TColor color = 0;  // a direct colour 0x00BBGGRR or a system colour
    double alpha = 1;  // 0 to 1; a system colour is always opaque
};

// The value of a colour property: exactly one component besides blanks.
CssColor parseCssColor(const CssComponents &value);
CssColor parseCssColor(const CssComponent &component);

// Whether the component is one that names no colour by itself but might
// stand for one at run time: var(), env(), attr(), calc() and their kin,
// currentColor and the CSS-wide keywords.
bool isRunTimeValue(const CssComponent &component);

// A colour of alpha below 1 laid over an opaque `background` as the browser
// composites it, channel by channel in sRGB; an opaque one as it is, a
// system colour staying one.
TColor blendOver(TColor color, double alpha, TColor background);

// A colour as the author types it into a field: one CSS colour value and
// nothing else ("#36c", "rebeccapurple", "rgb(51 102 204)"). A colour with
// alpha below 1 is laid over `background`; a system colour ("ButtonFace")
// stays one. None for anything else and for a value that only the browser
// could resolve (var(), currentColor).
std::optional<TColor> colorFromText(QStringView text, TColor background);
