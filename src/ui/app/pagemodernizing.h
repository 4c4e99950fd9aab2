#pragma once

#include "dialoghost.h"

// The two dialogs of "Alte Seite modernisieren", kept by each window for
// its whole run so that they start where the user last was.
struct OldPageDialogs {
    OldPageDialogs();
    TFileDialog page;   // the old page
    TFileDialog result; // where the modernised page goes
};

// "Alte Seite modernisieren" for both windows: asks for an old page, tells
// at once when it has nothing to modernise (and leaves it alone), else asks
// where the result goes, preset with the page itself, so that confirming
// changes the page in place through the safe save, and tells what changed.
// False when a dialog was cancelled. A page that cannot be read, modernised
// or saved throws KolbrinError, and the page stays as it was.
bool modernizeOldPageFile(DialogHost &dialogs, OldPageDialogs &state);
