#pragma once

#include <QString>

// The folder where the scheme dialogs start, with its trailing separator:
// the program's own folder when the user may write there (a build folder, an
// unpacked copy), else the documents folder when it exists, else the home
// folder. An installed program's folder belongs to root, and a first
// "Schema Speichern" there could only fail.
QString schemeStartFolder(const QString &programFolder, const QString &documentsFolder,
                          const QString &homeFolder);

// The folder a save dialog starts in: `proposed` when the user may create a
// file there, else `fallback` (the scheme dialogs' folder), so that no save
// starts where it could only fail.
QString saveStartFolder(const QString &proposed, const QString &fallback);
