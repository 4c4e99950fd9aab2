#pragma once

#include "contrast.h"
#include "schemedocument.h"

#include <optional>

// The colours a document's options make from its scheme: the thumb's under
// the pointer and while pressed, and the dark variant. The maths is Oklab's
// (oklab.h); the rules that pick the steps live here. Every derived colour
// is a direct colour, system colours resolved now.

// Visibly different: at least this far apart in Oklab (its just noticeable
// difference is about 0.02).
inline constexpr double visibleOklabDistance = 0.05;

// The step in Oklab lightness between the thumb and its hover and active
// shades, below.
inline constexpr double shadeStep = 0.08;

// Hover: Face moved 0.08 in Oklab lightness away from the track, so that the
// thumb stands out more (towards the track when Face has no room for two
// steps on its side); active: hover moved one more step the same way. Each
// is brought to 3:1 against the track if it falls short, and when that
// leaves it no longer visibly different from Face (active also from hover),
// larger steps on either side are tried.
TColor automaticHover(const TColorScheme &scheme);
TColor automaticActive(const TColorScheme &scheme);

// The chosen colour, or the automatic one of `scheme`.
TColor hoverColor(const ColorChoice &choice, const TColorScheme &scheme);
TColor activeColor(const ColorChoice &choice, const TColorScheme &scheme);

// A dark scheme of the same hues: the track and Background turned dark
// (lightness inverted, held between 0.16 and 0.30, the Background between
// 0.14 and 0.25), Face inverted and held between 0.50 and 0.75, then brought
// to 3:1 against the track; the four edges and the arrow keep their
// lightness distance to Face (so the bevel still looks raised), and the
// arrow is brought to 3:1 against Face. Hue and chroma stay as far as sRGB
// allows.
TColorScheme automaticDarkScheme(const TColorScheme &scheme);

// The dark colours the document asks for: derived, or those of its file;
// none when the dark variant is off.
std::optional<TColorScheme> darkColors(const SchemeDocument &document);

// The dark variant as a document of its own: darkColors() with the light
// document's options, except that a chosen hover or active colour was chosen
// against the light track, so the dark one derives its own.
std::optional<SchemeDocument> darkDocument(const SchemeDocument &document);
