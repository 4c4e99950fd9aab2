#pragma once

#include "schemedocument.h"

#include <QString>

#include <functional>

class DialogHost;

// "Aus Webseite übernehmen" for both windows: reads the page's scheme off
// the event loop, with the busy dialog's Abbrechen, hands the document to
// `apply`, then tells what stayed at its default, and why. A page with
// colours for several scopes (the whole page, .sidebar, …) asks which one
// in a list, the whole page's first. False when the reading or the choice
// was cancelled: nothing changed. A page from which no colour can be
// read, or a name that may mean another file, throws KolbrinError, and
// nothing changes.
bool readSchemeFromPage(DialogHost &dialogs, const QString &fileName,
                        const std::function<void(const SchemeDocument &)> &apply);
