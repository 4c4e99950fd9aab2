#pragma once

#include "colorscheme.h"

#include <QByteArrayView>
#include <QString>

// The section that holds the eight colours; each key is colorRoleName().
inline constexpr QByteArrayView schemeSection("Vorlind Kolbrin Farbschema");

// Writes the eight colours under the section "Vorlind Kolbrin Farbschema",
// one signed decimal value per role key, keeping every other byte of an
// existing file. All or nothing: on failure the old file stays as it was.
// Throws EIniFileException.
void WriteSchemeFile(const QString &fileName, const TColorScheme &scheme);

// Reads the eight colours; a missing file, section or key, or a value that is
// no valid number, gives 0 for that role. Never fails, never writes.
TColorScheme ReadSchemeFile(const QString &fileName);
