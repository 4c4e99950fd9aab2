#pragma once

#include <QString>

// Writes `text` to `fileName` byte for byte, one byte per character in
// Windows-1252, nothing added. All or nothing: on failure an existing file
// keeps its content. Throws EFCreateError or EWriteError.
void WritePageFile(const QString &fileName, const QString &text);
