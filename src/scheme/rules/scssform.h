#pragma once

#include "schemedocument.h"

#include <QString>

// The rules for today's browsers as a Sass mixin "scrollbar-NAME" (NAME:
// exportName, exportform.h) and its @include. The mixin's parameters are
// the colours of every theme ($thumb, $track, ... and $dark-mode-thumb,
// $contrast-thumb, $dark-mode-contrast-thumb ... for the dark and more-contrast
// themes, as themepalette.h names them) and the sizes ($width, $height,
// $radius, $gap), each with the scheme's value as its default; compiled as
// it stands, the file gives the rules modernStyleRules writes. Which rules
// there are (a radius, a gap, Firefox's thin bar) follows the scheme's
// values; the parameters change what the rules say.
//
// A scope: the mixin's rules are written for "&" and the file includes it
// in a rule of the scope's selectors, so that it can go into any other rule
// as well. The page: its rules name html, * and the pseudo-elements of
// every element, so the mixin is included at the top of the file.
QString scssForm(const SchemeDocument &document, const QString &name);
