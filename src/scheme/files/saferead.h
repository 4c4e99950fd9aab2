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

// A folder held open, so that names below it are looked up from it, not
// along a path that a rename elsewhere could change under the reader.
class FolderHandle
{
public:
    FolderHandle() = default;
    // Not open where the name (in the system's bytes) is no folder.
    explicit FolderHandle(const QByteArray &nativeName);
    FolderHandle(FolderHandle &&other) noexcept;
    FolderHandle &operator=(FolderHandle &&other) noexcept;
    FolderHandle(const FolderHandle &) = delete;
    FolderHandle &operator=(const FolderHandle &) = delete;
    ~FolderHandle();

    bool isOpen() const { return m_fd >= 0; }
    // The folder is the file system's root, below which lies everything.
    bool isRoot() const;
    int descriptor() const { return m_fd; }

private:
    int m_fd = -1;
};

// readWholeFile for `name`, one name in the system's bytes (no '/'), looked
// up in `folder` from its descriptor: however the folder's own name is
// swapped meanwhile, the file comes from the folder that was opened. A link
// is followed as readWholeFile follows it.
ReadResult readFileIn(const FolderHandle &folder, const QByteArray &name);

// A regular file opened below a folder, or why it is not.
class FileBeneath
{
public:
    FileBeneath() = default;
    FileBeneath(FileBeneath &&other) noexcept;
    FileBeneath &operator=(FileBeneath &&other) noexcept;
    FileBeneath(const FileBeneath &) = delete;
    FileBeneath &operator=(const FileBeneath &) = delete;
    ~FileBeneath();

    // The name leads out of the folder: "..", an absolute name, or a link
    // that points out of it; nothing was opened.
    bool outside = false;
    ReadResult::Fault fault = ReadResult::None; // where it is inside
    int error = 0;                              // for Unreadable
    // The file that was opened, so that a reader can read each one once.
    quint64 device = 0;
    quint64 inode = 0;

    bool isOpen() const { return m_fd >= 0; }
    // The whole file, from the descriptor that was checked, up to
    // maxSchemeFileSize bytes.
    ReadResult readAll();

private:
    friend class FileBeneathOpener;
    int m_fd = -1;
    qsizetype m_size = 0;
};

// Opens `relative` (in the system's bytes) below `folder` with the rules of
// readWholeFile: regular files only, looked at before they are opened for
// reading, none above the limit. No part of the way, links included, may
// leave the folder, however the folders on it are renamed or swapped while
// it is looked up: the kernel resolves it beneath the folder's descriptor
// (openat2 with RESOLVE_BENEATH), and where the kernel has no openat2 it is
// walked one name at a time without following any link.
FileBeneath openFileBeneath(const FolderHandle &folder, const QByteArray &relative);

// The walk alone, as it runs where openat2 is missing.
FileBeneath openFileBeneathByWalk(const FolderHandle &folder, const QByteArray &relative);

