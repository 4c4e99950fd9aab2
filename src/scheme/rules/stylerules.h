#pragma once

#include "cssblocks.h"
#include "rulescope.h"
#include "schemedocument.h"

#include <QString>

// The style rules of every page; the pages put them into their frames
// (htmlcode.h, modernpage.h, demopage.h) and never cut rules out of another
// page. System colours are resolved now; Background is never written.

// The classic page's rules: the body's seven scrollbar-*-color properties in
// role order, from "BODY {" to "}". ASCII, lines joined by CR LF, none after
// the last, as the classic page always had them.
QString classicStyleRules(const TColorScheme &scheme);

// The rules for today's browsers (the look's rules: lookrules.h), formatted
// as cssblocks.h writes every text for today's browsers: LF, two spaces,
// a final newline. With every option at its default they do what the page
// for today's browsers always did. In order:
//  - the scope's own declarations: with custom properties, their
//    definitions in the light colours (below), and scrollbar-gutter
//    (stable, or stable both-edges; nothing for auto); then, with custom
//    properties, each further theme redefining them where it applies;
//  - under @media (forced-colors: none), the bars: the standard properties
//    inside @supports not selector(::-webkit-scrollbar-thumb), then the
//    rules of ::-webkit-scrollbar, each further theme (plain values) writing
//    its colours again where it applies (themepalette.h: documentThemes);
//  - under @media (forced-colors: active), scrollbar-color: auto on the
//    scope, so the browser's own bars come back in the system colours.
//    Blink keeps drawing ::-webkit-scrollbar rules under forced colours,
//    with their colours forced to the system's: a bar as wide as the rules
//    say, with track and thumb both in Canvas, so no thumb shows. Kept out
//    of forced colours, the rules leave Blink its own bars.
//
// Blink and WebKit draw nothing of ::-webkit-scrollbar for an element whose
// scrollbar-color or scrollbar-width is not the initial value, and
// scrollbar-color inherits; so the standard properties, for browsers without
// the pseudo-elements (Firefox), stand inside the @supports. The bare
// ::-webkit-scrollbar is no use as the test: Firefox accepts that selector
// for compatibility without drawing anything through it. Firefox takes
// scrollbar-width auto or thin only (a width below firefoxThinBelow gets
// thin) and has no thickness of its own for the horizontal bar: the height
// reaches Blink and WebKit alone.
//
// The scope and a dark selector on the root: rulescope.h. The dark switch:
// the system setting (@media (prefers-color-scheme: dark)), the selector
// (html:is(SEL)), or both (the selector, and the system setting under
// html:not(LIGHT)). More contrast: each theme's thumb, hover and active
// colours of morecontrast.h under @media (prefers-contrast: more), the dark
// ones joined to the dark switch's query or condition.
//
// Custom properties (a prefix P): the scope (the page: html) defines
// --P-thumb, --P-track, --P-thumb-hover, --P-thumb-active and, in the
// classic look, --P-light, --P-highlight, --P-shadow, --P-dark-shadow and
// the arrow glyphs --P-arrow-up, --P-arrow-down, --P-arrow-left,
// --P-arrow-right (url() images: a data URL's colour cannot come from
// var()); the rules read them with var() and draw the same pixels as with
// plain values.
//
// `indent`: the column the rules start at (cssblocks.h: formatCss).
QString modernStyleRules(const SchemeDocument &document, int indent = 0);

// The same rules as blocks, for the forms that write them otherwise
// (exportform.h): the scope nested under its elements' rule ("&"), and with
// `parameters` the colours and sizes as Sass parameters (themepalette.h,
// lookrules.h). `themes`, when given, gets the themes the rules were built
// with, so that a form can name what each parameter stands for.
struct RuleWriting {
    ScopeWriting scope = ScopeWriting::Literal;
    bool parameters = false;
};
struct Theme;
QList<CssBlock> modernStyleSheet(const SchemeDocument &document, const RuleWriting &writing,
                                 QList<Theme> *themes = nullptr);
