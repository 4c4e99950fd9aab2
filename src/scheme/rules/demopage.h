#pragma once

#include "colorscheme.h"
#include "schemedocument.h"

#include <QString>

// A page to look at the scheme in a browser: the classic page's rules and
// those for today's browsers (stylerules.h) in one style element, and a
// body with German text and a scroll box, so that a browser draws the page's
// own vertical scrollbar and the box's vertical and horizontal ones (the
// generated pages have an empty body, which shows no scrollbar at all).
// Page and box are in Background, the text in black or white, whichever
// stands out more.
//
// Plain ASCII with HTML entities for the umlauts, so the same bytes are
// right whether the file is written as UTF-8 (as the meta element declares)
// or through WritePageFile. Lines joined by CR LF, none after the last.
// System colours are resolved now.
QString BuildDemoPage(const SchemeDocument &document);

// The same for a scheme with every option at its default.
QString BuildDemoPage(const TColorScheme &scheme);

// The scheme's rules in the demo page's style element, as the page holds
// them: the classic page's, then those for today's browsers.
QString demoStyleRules(const SchemeDocument &document, int indent = 0);
