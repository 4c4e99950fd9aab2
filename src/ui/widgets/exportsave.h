#pragma once

#include "dialoghost.h"
#include "schemedocument.h"

#include <QString>

// "Exportieren…" of both windows: a save dialog with one filter per export
// form (exportform.h), and the chosen form saved in UTF-8 as every page is
// saved, all or nothing.

// The dialog's settings, once.
void prepareExportDialog(TFileDialog &dialog);

// Runs the dialog, offering the scheme's name with the suffix of the form
// chosen last; a name typed without a suffix gets the chosen form's (and
// is asked about first if that file is there). `schemeFileName` names the
// scheme for the Sass mixin and the Tailwind utility, empty for an unsaved
// one. False when the author cancelled; a failed save throws KolbrinError.
bool exportWithDialog(DialogHost &dialogs, TFileDialog &dialog, const SchemeDocument &document,
                      const QString &schemeFileName);
