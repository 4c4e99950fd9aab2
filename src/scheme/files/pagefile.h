#pragma once

#include "safesave.h"

#include <QString>

// Writes `text` to `fileName` byte for byte, one byte per character in
// Windows-1252, nothing added. All or nothing: on failure an existing file
// keeps its content. Throws EFCreateError or EWriteError. `waiting` hears
// when the save has to wait for another one (safesave.h).
void WritePageFile(const QString &fileName, const QString &text, const SaveWaitNotice &waiting = {});
