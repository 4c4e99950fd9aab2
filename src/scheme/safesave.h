#pragma once

#include <QByteArray>
#include <QString>

// Saving a whole file so that nothing of the old one but its content
// changes, the one place that knows the operating system's rules of writing.
//
// A new file, or an existing one whose every property the replacement can
// carry, is written to a temporary file beside it, flushed to disk and
// renamed over it; the replacement first takes the old file's owner, group,
// mode with its set-user-ID, set-group-ID and sticky bits, and all extended
// attributes, the access control list among them, and is checked to hold
// them. Where it cannot (a second hard link, an owner or group the user may
// not give, an attribute that cannot be set, a folder that allows no new
// files) the file is written in place: its old content is kept first, in
// memory and, where the folder allows, in a copy beside it, and a failed
// write puts it back. Besides:
// - a symbolic link is written through: its target gets the content, the link
//   stays;
// - a file without any write permission bit is refused for every user, root
//   included, and so is one the user may not write, though the folder would
//   allow replacing it; no save changes a mode;
// - a device, a pipe or a socket (say /dev/stdout) is written to directly; a
//   pipe without a reader is refused at once instead of waited on;
// - a name that does not survive the round trip through the system's file
//   name encoding is refused: it could name another file.
struct SaveResult {
    enum Fault { None, Create, Write };
    Fault fault = None;
    // For Create: the system's reason (see systemerrors.h).
    QString reason;

    explicit operator bool() const { return fault == None; }
};

SaveResult saveWholeFile(const QString &fileName, const QByteArray &bytes);
