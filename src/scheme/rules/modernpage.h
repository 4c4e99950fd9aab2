#pragma once

#include "colorscheme.h"
#include "schemedocument.h"

#include <QString>

// The page for today's browsers: an HTML5 document (doctype, lang="de", the
// character set, a title) whose style element holds modernStyleRules
// (stylerules.h) and whose body is empty, as the window's page has it.
// ASCII only, formatted as prettier writes HTML: LF, two spaces a level (the
// rules six spaces in), a final newline. Background is not written. System
// colours are resolved now.
QString BuildModernPage(const SchemeDocument &document);

// The same for a scheme with every option at its default.
QString BuildModernPage(const TColorScheme &scheme);
