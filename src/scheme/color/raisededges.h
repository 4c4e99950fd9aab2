#pragma once

#include "colorscheme.h"

#include <QString>

// The one rule for a bevel that looks raised, as light falling from the top
// left draws it: in Oklab lightness, Highlight >= DLight >= Face >= Shadow >=
// Darkshadow, and at least one of the two sides actually differs from the
// face (a face of pure white has no room above it, one of pure black none
// below, and such a button still looks raised by its other side). System
// colours count as they resolve now.
bool edgesLookRaised(const TColorScheme &scheme);

// One German line for `kolbrin-cli check`: the five colours from light to
// dark and the verdict, ending in a line break.
QString raisedEdgesLine(const TColorScheme &scheme);
