#pragma once

#include <QByteArray>
#include <QString>

// Saving a whole file all or nothing, the one place that knows the operating
// system's file rules.
//
// The bytes go to a temporary file beside the target, which replaces the
// target only once all of them are on disk; on any failure the target stays
// byte for byte as it was, or absent. Besides:
// - a symbolic link is written through: its target gets the content, the link
//   stays;
// - the file's permissions are kept;
// - a file the user may not write is refused and left alone, though the
//   folder would allow replacing it;
// - a writable file in a folder that allows no new files is written in place,
//   the one case where a failure can leave it half written;
// - a device or pipe (say /dev/stdout) is written to directly.
struct SaveResult {
    enum Fault { None, Create, Write };
    Fault fault = None;
    // For Create: the system's reason (strerror, in the user's language),
    // with trailing blanks, control characters and full stops removed.
    QString reason;

    explicit operator bool() const { return fault == None; }
};

SaveResult saveWholeFile(const QString &fileName, const QByteArray &bytes);

// The bytes of an existing file, read through links. `exists` tells a missing
// file from one that cannot be read.
struct ReadResult {
    bool exists = false;
    bool ok = false;
    QByteArray bytes;
};

ReadResult readWholeFile(const QString &fileName);
