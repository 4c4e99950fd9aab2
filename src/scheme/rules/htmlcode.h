#pragma once

#include "colorvalues.h"

#include <QString>

// The page text: a minimal HTML page whose style sheet sets the seven
// scrollbar colours on the body. Nineteen lines joined by CR LF, none after
// the last, always 351 characters. System colours are resolved now.
QString BuildHtmlCode(TColor arrow, TColor scrollbar, TColor dlight, TColor highlight,
                      TColor darkshadow, TColor shadow, TColor face);

constexpr int htmlCodeLength = 351;
