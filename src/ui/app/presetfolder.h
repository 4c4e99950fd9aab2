#pragma once

#include <QString>

// The folder of the preset schemes that come with the program, for the
// scheme dialogs' side bar; empty when there is none. An installed program
// finds it under its data folder (<prefix>/share/mykolbrin/schemes, reached
// from its bindir); one that runs from the build tree uses the source tree's
// res/schemes, named in the file "kolbrin-presets-folder" that the build
// writes at the top of its tree, so the presets need no install step while
// developing and no build path is compiled into the program.
// Call after the application object exists.
QString presetFolder();

// The rule behind presetFolder() for a program in `programFolder`:
// `installedRelative` (relative to the program's folder) when that folder
// exists; else, when a file `pointerName` lies in the program's folder or
// one above it, the nearest such file's first line if that names an existing
// folder by an absolute path; else empty. The result is a clean absolute path.
QString findPresetFolder(const QString &programFolder, const QString &installedRelative,
                         const QString &pointerName);
