#pragma once

#include <QColor>
#include <QRectF>

// What Firefox ESR on Linux draws for the style rules of today's browsers:
// it reads only scrollbar-color and scrollbar-width, never the
// ::-webkit-scrollbar rules, and draws its own bar, measured from its
// screenshots (overlay scrollbars off, one device pixel per CSS pixel):
//  - the bar is 12 CSS pixels thick for scrollbar-width: auto and 6 for
//    thin, whatever width the rules give Blink; the corner between two bars
//    takes the track colour;
//  - the thumb is half the bar thick, a quarter of the bar from every edge
//    of its slot, and fully rounded; its origin and its size are whole
//    device pixels;
//  - the slot's length is the track's share of a page step, and never
//    below 40 CSS pixels (see firefoxThumbSlot);
//  - under the pointer and pressed, the thumb darkens (or, when dark,
//    lightens) to the luminance share of the hover and active states
//    (firefoxThumbColor); the track stays.
namespace firefox {

inline constexpr int autoThickness = 12;
inline constexpr int thinThickness = 6;
inline constexpr int minimumSlot = 40;
// One line of the page's default font (16 px) scrolls 19 CSS pixels.
inline constexpr int defaultLineStep = 19;

// The bar's thickness for a Blink width: the rules say thin below
// firefoxThinBelow.
int barThickness(int blinkWidth);

// The thumb's slot along a track of `track` CSS pixels of a box whose
// visible part is `client` long and its content `content`: a page step is
// the visible part less an overlap of a fifth of it, at most three lines,
// and the slot is to the track as that step is to the scrolled range plus
// that step.
double thumbSlot(double track, double client, double content, double lineStep = defaultLineStep);

// The thumb as drawn in a slot at the start of a vertical track `barLeft`
// .. `barLeft + thickness`, in CSS pixels, its origin and size in whole
// device pixels at `devicePixelRatio`; the horizontal thumb is its
// transposition.
QRectF verticalThumb(double barLeft, double top, int thickness, double slot, double devicePixelRatio);

enum class ThumbState { Rest, Hover, Active };
// The thumb's colour for the scrollbar-color thumb `face`.
QColor thumbColor(const QColor &face, ThumbState state);

} // namespace firefox
