#pragma once

#include "colorscheme.h"

// A whole scheme from one colour, the face. Worked in Oklch, so the edges
// and the track keep the face's hue and equal steps look equal:
//  - the bevel spans 0.8 of Oklab lightness in four even steps, DLight and
//    Highlight one and two steps above the face, Shadow and Darkshadow one
//    and two below it; a face with less than two steps of room on one side
//    gets the steps it has there (its room halved) and the rest of the span
//    on the other side, so the bevel keeps its depth;
//  - a colour outside sRGB gives up chroma at its lightness and hue, never
//    its hue (oklabToSrgb);
//  - Arrow: the nearest colour of the face's hue with 7:1 against the face,
//    or black or white, whichever is better, where none has it; never below
//    4.5:1, which one of the two always reaches;
//  - Scrollbar (track): the nearest colour of the face's hue with 3:1
//    against the face;
//  - Background: white, as in DefaultScheme.
// What holds for every sRGB face (a system colour is resolved now):
//  - the scheme passes checkSchemeContrast and edgesLookRaised;
//  - Highlight >= DLight > Face in lightness while the face's Oklab L is at
//    most deriveRoomAbove, Face > Shadow >= Darkshadow while it is at least
//    deriveRoomBelow; beyond those the side is the face's own colour
//    (pure white) or black;
//  - each edge whose Oklch chroma is at least deriveHueChroma keeps the hue of
//    a face with that chroma within deriveHueAngle degrees (8-bit rounding
//    is all that moves it);
//  - the same face always gives the same scheme.
TColorScheme deriveScheme(TColor face);

inline constexpr double deriveRoomAbove = 0.99;
inline constexpr double deriveRoomBelow = 0.01;
inline constexpr double deriveHueChroma = 0.05;
inline constexpr double deriveHueAngle = 10.0;
