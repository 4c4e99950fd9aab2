#pragma once

#include "colorscheme.h"

#include <QByteArrayView>
#include <QString>

// The section that holds the eight colours; each key is colorRoleName().
inline constexpr QByteArrayView schemeSection("Vorlind Kolbrin Farbschema");

// Writes the eight colours under the section "Vorlind Kolbrin Farbschema",
// one signed decimal value per role key, keeping every other byte of an
// existing file, a UTF-8 byte-order mark at its start too. All or nothing:
// on failure the old file stays as it was (see saveWholeFile). An existing
// file that cannot be read whole (unreadable, above maxSchemeFileSize) is
// not written, since its other content could not be kept; a device or pipe
// just gets the nine lines. Throws EIniFileException.
// A file whose new content would exceed maxSchemeFileSize is not written
// either, as the reader would refuse it.
void WriteSchemeFile(const QString &fileName, const TColorScheme &scheme);

// The bytes WriteSchemeFile would save over `existing` (empty for a new
// file).
QByteArray SchemeFileBytes(const QByteArray &existing, const TColorScheme &scheme);

// Reads the eight colours; a missing file, section or key, or a value that is
// no valid number, gives 0 for that role. Never fails, never writes, never
// waits: whatever is no regular file of at most maxSchemeFileSize bytes
// reads as eight times 0.
TColorScheme ReadSchemeFile(const QString &fileName);

// Reads the eight colours of a file that has to be there: the file is opened
// once, and a missing or unreadable file, a folder, a pipe, a device, a
// socket, a file above maxSchemeFileSize and a lack of memory each throw
// ESchemeReadError naming the file; a name that does not survive the round
// trip through the file name encoding throws EFileNameError. A name from a
// file dialog is checked with requireUnambiguousFileName first (filename.h). A file that is there but lacks the section or a key
// still gives 0 for those roles.
TColorScheme LoadSchemeFile(const QString &fileName);

// The same for standard input, read once to its end: a pipe or a regular
// file of at most maxSchemeFileSize bytes. Throws ESchemeReadError.
TColorScheme LoadSchemeFromStandardInput();
