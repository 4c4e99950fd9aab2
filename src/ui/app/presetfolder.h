#pragma once

#include <QString>

// The folder of the preset schemes that come with the program, for the
// scheme dialogs' side bar; empty when there is none. An installed program
// finds it under its data folder (<prefix>/share/mykolbrin/schemes, reached
// from its bindir); one that runs from the build tree uses the source tree's
// res/schemes, so the presets need no install step while developing.
// Call after the application object exists.
QString presetFolder();

// The rule behind presetFolder() for a program in `programFolder`:
// `installedRelative` (relative to the program's folder) when that folder
// exists, else `sourceFolder` when the program lies inside `buildFolder` and
// the source folder exists, else empty. The result is a clean absolute path.
QString findPresetFolder(const QString &programFolder, const QString &installedRelative,
                         const QString &buildFolder, const QString &sourceFolder);
