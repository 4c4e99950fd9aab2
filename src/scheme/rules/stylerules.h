#pragma once

#include "schemedocument.h"

#include <QString>

// The style rules of every page, one builder per look; the pages put them
// into their frames (htmlcode.h, modernpage.h, demopage.h) and never cut
// rules out of another page. ASCII only, lines joined by CR LF, none after
// the last. System colours are resolved now; Background is never written.

// The classic page's rules: the body's seven scrollbar-*-color properties in
// role order, from "BODY {" to "}".
QString classicStyleRules(const TColorScheme &scheme);

// The rules for today's browsers, for the document's look in its colours,
// then, when the document has a dark variant, the same rules in the dark
// colours under @media (prefers-color-scheme: dark). With every option at
// its default they are the rules the page for today's browsers always had.
//
// Blink and WebKit draw nothing of ::-webkit-scrollbar for an element whose
// scrollbar-color or scrollbar-width is not the initial value, and
// scrollbar-color inherits; so the standard properties, for browsers without
// the pseudo-elements (Firefox), stand inside
// @supports not selector(::-webkit-scrollbar-thumb). The bare
// ::-webkit-scrollbar is no use as the test: Firefox accepts that selector
// for compatibility without drawing anything through it. Firefox takes
// scrollbar-width auto or thin only; a width below firefoxThinBelow gets thin.
QString modernStyleRules(const SchemeDocument &document);

// The looks alone, in the given colours, for modernStyleRules:
//  - classic: track in Scrollbar, thumb and arrow buttons in Face with the
//    raised edge (DLight and Darkshadow outside, Highlight and Shadow
//    inside, as inset box shadows), arrows in Arrow, the corner in Face;
//    the radius rounds the thumb; hover and active colour the thumb only
//    when chosen, as the classic bars did not change under the pointer;
//  - flat: no buttons, no edge, the thumb in Face on the track, rounded by
//    the radius, kept off the track's edges by the gap (a transparent border
//    that background-clip leaves out), in the hover and active colours
//    under the pointer and while dragged.
QString classicLookRules(const TColorScheme &colors, const SchemeOptions &options);
QString flatLookRules(const TColorScheme &colors, const SchemeOptions &options);
