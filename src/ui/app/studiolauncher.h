#pragma once

#include "schemedocument.h"

#include <QString>

// Opens MyKolbrin Studio with `document` as an unsaved document: the
// program next to this one, else the one on PATH, gets the scheme file's
// bytes on its standard input ("kolbrin-studio -"). Throws KolbrinError
// with the German reason when it cannot be started.
void openInStudio(const SchemeDocument &document);

// Where the Studio is looked for, first to last.
QString studioProgram();
