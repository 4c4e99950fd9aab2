#pragma once

#include <QString>

// What reading and saving share of the operating system's errors.

// The reason for an error number: a German text of our own for the common
// ones, else the system's in the user's language, with trailing blanks,
// control characters and full stops removed.
QString systemReason(int error);

// Lets a write beyond the file size limit (RLIMIT_FSIZE) fail with EFBIG
// and its message instead of ending the process silently with SIGXFSZ. Each
// program calls it once at its start.
void ignoreFileSizeSignal();

// Opens /dev/null on standard input, output or error where it is closed,
// so that no file the program opens takes its number; standard input for
// writing only, so that a read of it still fails (EBADF). Called first
// thing.
void openClosedStandardDescriptors();
