#pragma once

#include "colorvalues.h"

class QPalette;

// A system colour table that follows a Qt palette: the entries the window and
// the default scheme use come from the nearest palette roles, every other
// entry from the classic table.
SystemColorTable paletteSystemColorTable(const QPalette &palette);

// Installs the table of the application's palette and installs it again, and
// repaints every window, whenever that palette changes. Call once after the
// application object exists.
void followApplicationPalette();
