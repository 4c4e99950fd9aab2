#pragma once

#include <QByteArray>
#include <QString>

// Reading a file that is to be a scheme, the other place that knows the
// operating system's file rules. A name is looked at before it is opened,
// and only a regular file is opened and read: a device, a pipe, a socket or
// a folder is refused at once, never read or waited on, and a file above
// maxSchemeFileSize is refused before any of it is read, so that no input
// can make a read hang or eat the machine's memory.
struct ReadResult {
    enum Fault { None, Missing, Unreadable, Folder, Pipe, Device, Socket, TooLarge, OutOfMemory };
    Fault fault = None;
    int error = 0; // for Unreadable: the system's error number
    QByteArray bytes;

    bool exists() const { return fault != Missing; }
    explicit operator bool() const { return fault == None; }
};

// No scheme comes near this; a hand-kept file with many sections of its own
// stays far below it too.
inline constexpr qsizetype maxSchemeFileSize = 16 * 1024 * 1024;
// The limit as the messages name it: "16 MiB (16777216 Bytes)".
QString maxSchemeFileSizeText();

// What is wrong with a file that was not read, as the end of a German
// sentence about it: "gibt es nicht", "ist ein Ordner", "ist größer als
// 16 MiB (16777216 Bytes)", "kann nicht gelesen werden: " and the system's
// reason. Every message about a refused read is made of it.
QString readFaultText(const ReadResult &read);

// The bytes of an existing regular file, read through links.
ReadResult readWholeFile(const QString &fileName);

// Standard input, read once up to the same limit; a pipe is read as it comes.
ReadResult readStandardInput();

