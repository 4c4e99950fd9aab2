#pragma once

#include <QByteArray>
#include <QString>
#include <QList>

#include <functional>

// Saving a whole file so that nothing of the old one but its content
// changes, the one place that knows the operating system's rules of writing.
//
// The name is the kernel's to resolve: the file written is the one that
// opening the name finds, links and ".." after a linked folder included.
// From then on the save works through descriptors: the folder that holds
// the file for creating, linking and renaming, the file itself for locking,
// reading and writing in place. Names are bytes to the kernel; only the name
// as given goes through text, and it has to survive the round trip.
//
// One save of a file at a time: the file is locked (flock) for the whole
// read-change-write; a second save waits up to saveLockWaitMs in all, on the
// monotonic clock and however often the file is replaced meanwhile, then
// fails with Busy. After the lock, and again just before the new file takes the
// old one's place, the name has to lead to the very file that was read
// (device and inode); when another file stands there now (a link put in its
// place in a shared folder), the save fails with Moved and changes nothing.
//
// A new file, or an existing one whose every property the replacement can
// carry, is written to a file without a name (O_TMPFILE) in its folder,
// flushed to disk and put in its place (a new file by a link that replaces
// nothing, an existing one by a rename); the replacement first takes the old
// file's owner, group, mode with its set-user-ID, set-group-ID and sticky
// bits, all extended attributes, the access control list among them, and
// its inode flags (chattr), and is checked to hold them. Where it cannot (a
// second hard link, an owner or group the user may not give, an attribute
// or a flag that cannot be set, a folder that allows no new files) the file
// is written in place: its old content is kept first, in memory and in a
// copy (see backupCopies), and a failed write puts it back. Besides:
// - a file without any write permission bit is refused for every user, root
//   included, and so is one the user may not write, though the folder would
//   allow replacing it; no save changes a mode;
// - a device, a pipe or a socket (say /dev/stdout) is written to directly; a
//   pipe without a reader is refused at once instead of waited on.
struct SaveResult {
    enum Fault { None, Create, Write, Busy, Moved };
    Fault fault = None;
    // For Create: the system's reason (see systemerrors.h).
    QString reason;

    explicit operator bool() const { return fault == None; }
};

// How long a save waits for another save of the same file to end.
inline constexpr int saveLockWaitMs = 5000;

// The new content from the old one. `old` is null where no regular file
// stands yet (a new file, a device, a pipe). It runs while the file is
// locked; it may throw, and then nothing is written.
using FileEdit = std::function<QByteArray(const QByteArray *old)>;

// Called once in a save, when it finds the file locked by another save and
// starts to wait, so that a program can tell its user why nothing happens.
using SaveWaitNotice = std::function<void()>;

SaveResult saveWholeFile(const QString &fileName, const FileEdit &edit, const SaveWaitNotice &waiting = {});
SaveResult saveWholeFile(const QString &fileName, const QByteArray &bytes, const SaveWaitNotice &waiting = {});

// The German message for Busy and Moved; `shownName` is the file as the
// message names it.
QString saveFaultMessage(SaveResult::Fault fault, const QString &shownName);

// The German note that a save waits, naming the same bound as Busy's
// message: "Warte bis zu 5 Sekunden auf einen anderen Vorgang, ...".
QString saveWaitMessage(const QString &shownName);

// While a file is written in place, a copy of its old content exists,
// whole or not at all, owned like the file and with no wider mode: beside
// the file as "<name>.XXXXXX~" when its folder takes new files and nobody
// but the user, the file's owner and root may change it; else in the user's
// state folder ($XDG_STATE_HOME/mykolbrin/, by default
// ~/.local/state/mykolbrin/) under the file's full path with "%" for "/"
// and ".XXXXXX~" after it (a long path shortened, with a hash of it in
// front). A successful save removes it; one killed on the way leaves it.
// The copies of the named file that are there now, as full names in the
// system's bytes.
QList<QByteArray> backupCopies(const QString &fileName);

// A folder of the user's alone (mode 0700), made anew in `parent` under the
// name `stem` and six random letters. Its full name, or an empty one with
// the system's reason (systemerrors.h) in `reason`.
QString makePrivateFolder(const QString &parent, const QString &stem, QString *reason);
