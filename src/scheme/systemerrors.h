#pragma once

#include <QString>

// What reading and saving share of the operating system's errors.

// The system's reason for an error number, in the user's language, with
// trailing blanks, control characters and full stops removed.
QString systemReason(int error);

// Lets a write beyond the file size limit (RLIMIT_FSIZE) fail with EFBIG
// and its message instead of ending the process silently with SIGXFSZ. Each
// program calls it once at its start.
void ignoreFileSizeSignal();
