#include "safesave.h"

#include "descriptor.h"
#include "filename.h"
#include "systemerrors.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QList>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <new>

// POSIX calls of writing live here and nowhere else: a port to another
// system replaces this file and saferead.cpp.
#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

SaveResult createFault(int error)
{
    return {SaveResult::Create, systemReason(error)};
}

SaveResult fault(SaveResult::Fault kind)
{
    return {kind, {}};
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

QByteArray randomLetters()
{
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray text;
    for (int i = 0; i < 6; ++i)
        text += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
    return text;
}

// Short, whatever the length of the file's own name: a name of 255 bytes
// leaves no room for a suffix.
QByteArray temporaryName()
{
    return ".kolbrin-" + randomLetters();
}

// A path cut at its last "/": the folder ("." for none) and the last name.
void splitPath(const QByteArray &path, QByteArray *folder, QByteArray *name)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) {
        *folder = ".";
        *name = path;
    } else {
        *folder = slash == 0 ? QByteArray("/") : path.left(slash);
        *name = path.mid(slash + 1);
    }
}

int openFolder(int at, const QByteArray &folder)
{
    return ::openat(at, folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Where a name ends: the folder that holds the last name of its chain of
// links and that name. Each folder part is the kernel's to resolve ("d/.."
// after a linked "d" is the parent of where "d" leads, not the folder that
// holds "d"); only the last names are followed here, as bytes, to learn in
// which folder a replacement has to be made.
struct Place {
    Descriptor folder;
    QByteArray name;
    bool throughLink = false;
};

int resolve(const QByteArray &native, Place *place)
{
    QByteArray folderPart;
    splitPath(native, &folderPart, &place->name);
    place->folder.reset(openFolder(AT_FDCWD, folderPart));
    if (!place->folder.isOpen())
        return errno;
    for (int hop = 0; hop < 40; ++hop) {
        if (place->name.isEmpty() || place->name == "." || place->name == "..")
            return EISDIR;
        struct stat st;
        if (::fstatat(place->folder.get(), place->name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            return errno == ENOENT ? 0 : errno;
        if (!S_ISLNK(st.st_mode))
            return 0;
        QByteArray target(qMax<qsizetype>(st.st_size, 255) + 1, '\0');
        for (;;) {
            const ssize_t got = ::readlinkat(place->folder.get(), place->name.constData(), target.data(),
                                             size_t(target.size()));
            if (got < 0)
                return errno;
            if (got < target.size()) {
                target.truncate(got);
                break;
            }
            target.resize(target.size() * 2);
        }
        place->throughLink = true;
        splitPath(target, &folderPart, &place->name);
        if (target.indexOf('/') >= 0) {
            const int next = openFolder(place->folder.get(), folderPart);
            if (next < 0)
                return errno;
            place->folder.reset(next);
        }
    }
    return ELOOP;
}

// Writes all bytes from `offset` on; a short count (a full disk, a file
// size limit) is an error, never taken for success.
bool writeAll(int fd, const QByteArray &bytes, off_t offset = 0)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done), offset + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

bool readAll(int fd, qsizetype size, QByteArray *bytes)
{
    try {
        bytes->resize(size);
    } catch (const std::bad_alloc &) {
        return false;
    }
    qsizetype done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, bytes->data() + done, size_t(size - done), done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// Waits for the lock until the save's deadline; another save holds it
// meanwhile. `waiting` hears of the first time the lock is taken, once per
// save however often the file is replaced under it.
bool lockFile(int fd, const QDeadlineTimer &deadline, const SaveWaitNotice &waiting, bool *told)
{
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno == EINTR)
            continue;
        // A file system without locks cannot let two saves meet either way.
        if (errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL)
            return true;
        if (errno != EWOULDBLOCK || deadline.hasExpired())
            return false;
        if (!*told) {
            *told = true;
            if (waiting)
                waiting();
        }
        ::usleep(useconds_t(std::clamp<qint64>(deadline.remainingTime(), 1, 10) * 1000));
    }
}

// A file made in a folder, without a name where the file system allows
// (O_TMPFILE), so that a process killed while writing it leaves nothing
// behind; named only to take its place. Removed again unless it did.
class NewFile
{
public:
    NewFile() = default;
    ~NewFile() { remove(); }
    NewFile(const NewFile &) = delete;
    NewFile &operator=(const NewFile &) = delete;

    // Created with `mode` before the umask; false with errno set when the
    // folder allows no new file.
    bool create(int folder, mode_t mode)
    {
        m_folder = folder;
        const int fd = ::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
        if (fd >= 0) {
            m_fd.reset(fd);
            return true;
        }
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return false;
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QByteArray name = temporaryName();
            const int named = ::openat(folder, name.constData(),
                                       O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, mode);
            if (named >= 0) {
                m_fd.reset(named);
                m_name = name;
                return true;
            }
            if (errno != EEXIST)
                return false;
        }
        return false;
    }

    // Puts it under `name` where nothing stands; false with errno set
    // (EEXIST: something does).
    bool link(const QByteArray &name)
    {
        if (m_name.isEmpty()) {
            if (!linkUnnamed(name))
                return false;
        } else {
            if (::linkat(m_folder, m_name.constData(), m_folder, name.constData(), 0) != 0)
                return false;
            ::unlinkat(m_folder, m_name.constData(), 0);
        }
        m_name.clear();
        return true;
    }

    // Renames it over `name`, which has to be the file `expected` still;
    // false with errno set, or with `moved` set when another file stands
    // there now.
    bool replace(const QByteArray &name, const struct stat &expected, bool *moved)
    {
        if (m_name.isEmpty()) {
            for (int attempt = 0; m_name.isEmpty(); ++attempt) {
                const QByteArray temporary = temporaryName();
                if (linkUnnamed(temporary))
                    m_name = temporary;
                else if (errno != EEXIST || attempt == 100)
                    return false;
            }
        }
        struct stat now;
        if (::fstatat(m_folder, name.constData(), &now, AT_SYMLINK_NOFOLLOW) != 0 || !sameFile(now, expected)) {
            *moved = true;
            return false;
        }
        if (::renameat(m_folder, m_name.constData(), m_folder, name.constData()) != 0)
            return false;
        m_name.clear();
        return true;
    }

    int fd() const { return m_fd.get(); }
    void close() { m_fd.reset(); }
    void remove()
    {
        close();
        if (!m_name.isEmpty())
            ::unlinkat(m_folder, m_name.constData(), 0);
        m_name.clear();
    }

private:
    // AT_EMPTY_PATH needs a capability that root has; everyone else links
    // through /proc.
    bool linkUnnamed(const QByteArray &name)
    {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fd.get());
        if (::linkat(m_fd.get(), "", m_folder, name.constData(), AT_EMPTY_PATH) == 0)
            return true;
        if (errno == EEXIST)
            return false;
        return ::linkat(AT_FDCWD, self.constData(), m_folder, name.constData(), AT_SYMLINK_FOLLOW) == 0;
    }

    int m_folder = -1;
    Descriptor m_fd;
    QByteArray m_name; // empty while it has none of its own
};

// Makes a new name durable; a folder that cannot be synced loses nothing
// that the rename itself did not already risk.
void syncFolder(int folder)
{
    ::fsync(folder);
}

// The extended attributes of a file, names with their values; the access
// control list is the attribute system.posix_acl_access. A file system
// without attributes has none.
struct Attributes {
    bool ok = true;
    QList<std::pair<QByteArray, QByteArray>> entries;
};

Attributes attributesOf(int fd)
{
    Attributes result;
    QByteArray names;
    for (;;) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size < 0) {
            result.ok = errno == ENOTSUP;
            return result;
        }
        names.resize(size);
        const ssize_t got = ::flistxattr(fd, names.data(), size_t(names.size()));
        if (got >= 0) {
            names.truncate(got);
            break;
        }
        if (errno != ERANGE) { // ERANGE: the list grew in between
            result.ok = false;
            return result;
        }
    }
    for (const QByteArray &name : names.split('\0')) {
        if (name.isEmpty())
            continue;
        QByteArray value;
        for (;;) {
            const ssize_t size = ::fgetxattr(fd, name.constData(), nullptr, 0);
            if (size < 0) {
                result.ok = false;
                return result;
            }
            value.resize(size);
            const ssize_t got = ::fgetxattr(fd, name.constData(), value.data(), size_t(value.size()));
            if (got >= 0) {
                value.truncate(got);
                break;
            }
            if (errno != ERANGE) {
                result.ok = false;
                return result;
            }
        }
        result.entries.append({name, value});
    }
    std::sort(result.entries.begin(), result.entries.end());
    return result;
}

// The inode flags a user sets with chattr that a new file does not get by
// itself; immutable and append-only files cannot be opened for writing.
constexpr int carriedFlags = FS_SECRM_FL | FS_UNRM_FL | FS_COMPR_FL | FS_SYNC_FL | FS_NODUMP_FL
    | FS_NOATIME_FL | FS_NOCOMP_FL | FS_NOCOW_FL | FS_NOTAIL_FL | FS_DIRSYNC_FL | FS_PROJINHERIT_FL;

int flagsOf(int fd)
{
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0)
        return 0; // a file system without them
    return flags & carriedFlags;
}

// Given before any content, as some (no copy on write) take only an empty
// file; false when the file system refuses one.
bool carryFlags(int oldFd, int newFd)
{
    const int wanted = flagsOf(oldFd);
    if (flagsOf(newFd) == wanted)
        return true;
    int flags = 0;
    if (::ioctl(newFd, FS_IOC_GETFLAGS, &flags) != 0)
        return false;
    flags = (flags & ~carriedFlags) | wanted;
    return ::ioctl(newFd, FS_IOC_SETFLAGS, &flags) == 0 && flagsOf(newFd) == wanted;
}

// Gives the replacement everything of the old file but its content and
// checks that it holds it; false when any of it cannot be given, and the
// save then writes in place.
bool carryProperties(int oldFd, const struct stat &old, int newFd)
{
    struct stat now;
    if (::fstat(newFd, &now) != 0)
        return false;
    // Root may give any owner; another user only a group of their own.
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid)
        && ::fchown(newFd, now.st_uid == old.st_uid ? uid_t(-1) : old.st_uid,
                    now.st_gid == old.st_gid ? gid_t(-1) : old.st_gid) != 0)
        return false;

    const Attributes wanted = attributesOf(oldFd);
    if (!wanted.ok)
        return false;
    // A folder's default access control list gives the new file one of its
    // own, which the old file may lack.
    for (const auto &[name, value] : attributesOf(newFd).entries) {
        bool kept = false;
        for (const auto &entry : wanted.entries)
            kept = kept || entry.first == name;
        if (!kept && ::fremovexattr(newFd, name.constData()) != 0)
            return false;
    }
    for (const auto &[name, value] : wanted.entries) {
        if (::fsetxattr(newFd, name.constData(), value.constData(), size_t(value.size()), 0) != 0)
            return false;
    }

    // Last: changing the owner clears the set-ID bits, and setting an
    // access control list rewrites the group bits.
    if (::fchmod(newFd, old.st_mode & 07777) != 0)
        return false;

    // The system drops what the user may not give (set-group-ID for a group
    // not their own) without an error; only a look shows it.
    if (::fstat(newFd, &now) != 0 || now.st_uid != old.st_uid || now.st_gid != old.st_gid
        || (now.st_mode & 07777) != (old.st_mode & 07777))
        return false;
    const Attributes carried = attributesOf(newFd);
    return carried.ok && carried.entries == wanted.entries;
}

// A device, a pipe or a socket is no file to replace; it gets the bytes as
// they come. A pipe nobody reads would block the open; it fails instead.
SaveResult writeDirectly(const QByteArray &native, const QByteArray &bytes)
{
    Descriptor fd(::open(native.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!fd.isOpen())
        return createFault(errno);
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        return fault(SaveResult::Write);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd.get(), bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fault(SaveResult::Write);
        done += n;
    }
    return {};
}

// Why a new file cannot be made in a folder.
int folderError(int folder)
{
    if (::faccessat(folder, ".", W_OK | X_OK, 0) != 0)
        return errno;
    return EIO;
}

// --- The copy of the old content while a file is written in place ---

const QByteArray backupEnd = "~";

// The folder's full path, as the kernel names it.
QByteArray fullPathOf(int folder)
{
    QByteArray path(4096, '\0');
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(folder);
    const ssize_t got = ::readlink(self.constData(), path.data(), size_t(path.size()));
    if (got <= 0 || got >= path.size())
        return {};
    path.truncate(got);
    return path;
}

// Beside the file only where nobody else may swap or read it: a folder of
// the user's, the file's owner's or root's that no group and nobody else
// may write into.
bool folderKeepsCopy(int folder, const struct stat &file)
{
    struct stat st;
    if (::fstat(folder, &st) != 0 || (st.st_mode & 0022) != 0)
        return false;
    return st.st_uid == ::geteuid() || st.st_uid == file.st_uid || st.st_uid == 0;
}

// The user's own folder for copies, made where it is missing (0700).
int stateFolder()
{
    QByteArray base = qgetenv("XDG_STATE_HOME");
    if (!base.startsWith('/')) {
        const QByteArray home = qgetenv("HOME");
        if (!home.startsWith('/'))
            return -1;
        base = home + "/.local/state";
    }
    QByteArray path;
    for (const QByteArray &part : (base + "/mykolbrin").split('/')) {
        if (part.isEmpty())
            continue;
        path += '/' + part;
        if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
            return -1;
    }
    return openFolder(AT_FDCWD, path);
}

// The copy's name in the state folder: the file's full path with "%" for
// "/"; a path too long for one name is cut at its front, with a hash of
// the whole path standing for what was cut.
QByteArray stateCopyStem(const QByteArray &fullPath)
{
    QByteArray stem = fullPath;
    stem.replace('/', '%');
    const qsizetype room = 255 - 8 - backupEnd.size(); // ".XXXXXX" and the end
    if (stem.size() <= room)
        return stem;
    const QByteArray hash = QCryptographicHash::hash(fullPath, QCryptographicHash::Sha256).toHex().left(16);
    return hash + stem.right(room - hash.size());
}

struct CopyPlace {
    int folder = -1; // -1: none
    Descriptor own;  // the state folder, when it is the one
    QByteArray stem; // the copy is stem + ".XXXXXX~"
};

// Where the copy of the file `name` in `folder` goes; `ownFolder` tells
// whether its own folder may be used.
void copyPlaces(int folder, const QByteArray &name, bool ownFolder, CopyPlace *beside, CopyPlace *state)
{
    if (ownFolder && name.size() + 8 + backupEnd.size() <= 255) {
        beside->folder = folder;
        beside->stem = name;
    }
    const QByteArray folderPath = fullPathOf(folder);
    if (folderPath.isEmpty())
        return;
    state->own.reset(stateFolder());
    state->folder = state->own.get();
    state->stem = stateCopyStem((folderPath == "/" ? QByteArray() : folderPath) + '/' + name);
}

// A whole copy or none: written without a name, synced, given the file's
// owner where that is allowed and a mode no wider than the file's, then
// named.
class Backup
{
public:
    bool make(const CopyPlace &place, const struct stat &file, const QByteArray &content)
    {
        if (place.folder < 0)
            return false;
        NewFile copy;
        if (!copy.create(place.folder, 0600))
            return false;
        (void)::fchown(copy.fd(), file.st_uid, file.st_gid);
        struct stat st;
        if (::fstat(copy.fd(), &st) != 0)
            return false;
        if (st.st_gid != file.st_gid && (::fchown(copy.fd(), uid_t(-1), file.st_gid) != 0 || ::fstat(copy.fd(), &st) != 0))
            st.st_gid = gid_t(-1);
        // The group's bits only for the file's own group.
        mode_t mode = file.st_mode & 0666 & (st.st_gid == file.st_gid ? 0666 : 0606);
        if (!writeAll(copy.fd(), content) || ::fchmod(copy.fd(), mode) != 0 || ::fsync(copy.fd()) != 0)
            return false;
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QByteArray name = place.stem + '.' + randomLetters() + backupEnd;
            if (copy.link(name)) {
                syncFolder(place.folder);
                m_folder = place.folder;
                m_name = name;
                return true;
            }
            if (errno != EEXIST)
                return false;
        }
        return false;
    }

    void remove()
    {
        if (!m_name.isEmpty())
            ::unlinkat(m_folder, m_name.constData(), 0);
        m_name.clear();
    }

private:
    int m_folder = -1;
    QByteArray m_name;
};

// The old file stays the same file: its content is copied first, whole,
// and any failure puts it back. The new bytes go over the old ones before
// the file is cut to length, never after an empty file as O_TRUNC would
// leave it; a kill on the way leaves a mix of the two, beside the copy.
SaveResult saveInPlace(int fd, const struct stat &old, const QByteArray &oldBytes, int folder,
                       const QByteArray &name, const QByteArray &bytes)
{
    CopyPlace beside;
    CopyPlace state;
    copyPlaces(folder, name, folderKeepsCopy(folder, old), &beside, &state);
    Backup backup;
    if (!backup.make(beside, old, oldBytes))
        (void)backup.make(state, old, oldBytes);

    const bool written = writeAll(fd, bytes)
        && (bytes.size() >= oldBytes.size() || ::ftruncate(fd, off_t(bytes.size())) == 0)
        && ::fsync(fd) == 0;
    if (!written) {
        const bool restored = writeAll(fd, oldBytes) && ::ftruncate(fd, off_t(oldBytes.size())) == 0
            && ::fsync(fd) == 0;
        if (restored)
            backup.remove(); // else the copy is now the only whole version
        return fault(SaveResult::Write);
    }
    backup.remove();

    // Writing clears the set-ID bits of a file written by another than
    // root; its owner may set them again.
    struct stat now;
    if (::fstat(fd, &now) == 0 && (now.st_mode & 07777) != (old.st_mode & 07777))
        (void)::fchmod(fd, old.st_mode & 07777);
    return {};
}

// Where no file was: a new file, created as the system creates any (umask,
// the folder's default access control list), linked in under the name
// only if nothing stands there meanwhile. `taken` says something does.
SaveResult saveNewFile(const Place &place, const QByteArray &bytes, bool *taken)
{
    NewFile file;
    if (!file.create(place.folder.get(), 0666)) {
        const int error = errno;
        return createFault(error && error != EEXIST ? error : folderError(place.folder.get()));
    }
    // Another save that finds it at once waits for this one to end.
    (void)::flock(file.fd(), LOCK_EX | LOCK_NB);
    if (!writeAll(file.fd(), bytes) || ::fsync(file.fd()) != 0)
        return fault(SaveResult::Write);
    if (!file.link(place.name)) {
        *taken = errno == EEXIST;
        return fault(SaveResult::Write);
    }
    syncFolder(place.folder.get());
    return {};
}

SaveResult saveRegularFile(const Place &place, int fd, const struct stat &st, const FileEdit &edit)
{
    QByteArray oldBytes;
    if (!readAll(fd, qsizetype(st.st_size), &oldBytes))
        return fault(SaveResult::Write); // without it a failure could not be undone
    const QByteArray bytes = edit(&oldBytes);

    // A second name of the file would keep the old content after a rename.
    if (st.st_nlink == 1) {
        NewFile replacement;
        if (replacement.create(place.folder.get(), 0600)) {
            (void)::flock(replacement.fd(), LOCK_EX | LOCK_NB);
            if (carryFlags(fd, replacement.fd())) {
                if (!writeAll(replacement.fd(), bytes))
                    return fault(SaveResult::Write);
                if (carryProperties(fd, st, replacement.fd())) {
                    if (::fsync(replacement.fd()) != 0)
                        return fault(SaveResult::Write);
                    bool moved = false;
                    // A sticky folder lets only the owner replace a file.
                    if (replacement.replace(place.name, st, &moved)) {
                        syncFolder(place.folder.get());
                        return {};
                    }
                    if (moved)
                        return fault(SaveResult::Moved);
                }
            }
        }
    }
    return saveInPlace(fd, st, oldBytes, place.folder.get(), place.name, bytes);
}

} // namespace

SaveResult saveWholeFile(const QString &fileName, const FileEdit &edit, const SaveWaitNotice &waiting)
{
    if (fileName.isEmpty())
        return createFault(ENOENT);
    if (!survivesFileNameEncoding(fileName))
        return createFault(EILSEQ); // the bytes would name another file
    const QByteArray native = QFile::encodeName(fileName);

    // The name may lead elsewhere on a second look only because another
    // save put a new file in the same place. Each such save starts another
    // wait for the lock; all of them together take no longer than the one
    // bound that the Busy message names, on the monotonic clock.
    const QDeadlineTimer deadline(saveLockWaitMs, Qt::PreciseTimer);
    bool told = false;
    struct stat firstFolder = {};
    QByteArray firstName;
    for (int attempt = 0; attempt == 0 || !deadline.hasExpired(); ++attempt) {
        Place place;
        if (const int error = resolve(native, &place))
            return createFault(error);
        struct stat folder;
        if (::fstat(place.folder.get(), &folder) != 0)
            return createFault(errno);
        if (attempt == 0) {
            firstFolder = folder;
            firstName = place.name;
        } else if (!sameFile(folder, firstFolder) || place.name != firstName) {
            return fault(SaveResult::Moved);
        }

        struct stat st;
        if (::fstatat(place.folder.get(), place.name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT)
                return createFault(errno);
            // The kernel's own walk has its say on the links (a protected
            // link in a shared folder).
            if (place.throughLink) {
                Descriptor probe(::open(native.constData(), O_PATH | O_CLOEXEC));
                if (probe.isOpen() || errno != ENOENT)
                    continue; // something stands there now
            }
            bool taken = false;
            const SaveResult saved = saveNewFile(place, edit(nullptr), &taken);
            if (taken)
                continue;
            return saved;
        }
        if (S_ISLNK(st.st_mode))
            continue; // made a link since the look
        if (S_ISDIR(st.st_mode))
            return createFault(EISDIR);
        // Root may write any file; a file that nobody may write is refused
        // for root too, as the rename would replace it.
        if ((st.st_mode & 0222) == 0)
            return createFault(EACCES);
        if (!S_ISREG(st.st_mode)) {
            if (::faccessat(place.folder.get(), place.name.constData(), W_OK, 0) != 0)
                return createFault(errno);
            return writeDirectly(native, edit(nullptr));
        }

        // Opened by the name as given, so that the kernel follows its links;
        // it has to be the file found above.
        Descriptor fd(::open(native.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
        if (!fd.isOpen())
            return createFault(errno);
        struct stat opened;
        if (::fstat(fd.get(), &opened) != 0)
            return fault(SaveResult::Write);
        if (!sameFile(opened, st))
            continue;
        if (!lockFile(fd.get(), deadline, waiting, &told))
            return fault(SaveResult::Busy);

        // Meanwhile another save may have put its new file in its place, or
        // someone a link or another file.
        struct stat now;
        if (::fstatat(place.folder.get(), place.name.constData(), &now, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT)
                continue;
            return createFault(errno);
        }
        if (!sameFile(now, opened)) {
            if (S_ISREG(now.st_mode))
                continue;
            return fault(SaveResult::Moved);
        }
        if (::fstat(fd.get(), &opened) != 0)
            return fault(SaveResult::Write);
        return saveRegularFile(place, fd.get(), opened, edit);
    }
    return fault(SaveResult::Busy);
}

SaveResult saveWholeFile(const QString &fileName, const QByteArray &bytes, const SaveWaitNotice &waiting)
{
    return saveWholeFile(fileName, [&bytes](const QByteArray *) { return bytes; }, waiting);
}

QString saveFaultMessage(SaveResult::Fault fault, const QString &shownName)
{
    if (fault == SaveResult::Busy)
        return QStringLiteral("Die Datei \"%1\" wird gerade von einem anderen Vorgang gespeichert; nach %2 "
                              "Sekunden Warten wurde sie nicht angefasst")
            .arg(shownName)
            .arg(saveLockWaitMs / 1000);
    return QStringLiteral("Der Name \"%1\" führt während des Speicherns zu einer anderen Datei als der "
                          "gelesenen; es wurde nichts geändert")
        .arg(shownName);
}

QString saveWaitMessage(const QString &shownName)
{
    return QStringLiteral("Warte bis zu %1 Sekunden auf einen anderen Vorgang, der die Datei \"%2\" gerade "
                          "speichert \u2026")
        .arg(saveLockWaitMs / 1000)
        .arg(shownName);
}

QList<QByteArray> backupCopies(const QString &fileName)
{
    QList<QByteArray> copies;
    if (fileName.isEmpty() || !survivesFileNameEncoding(fileName))
        return copies;
    Place place;
    if (resolve(QFile::encodeName(fileName), &place) != 0)
        return copies;
    CopyPlace beside;
    CopyPlace state;
    copyPlaces(place.folder.get(), place.name, true, &beside, &state);
    for (const CopyPlace *where : {&beside, &state}) {
        if (where->folder < 0)
            continue;
        const QByteArray folderPath = fullPathOf(where->folder);
        Descriptor listed(::openat(where->folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        DIR *dir = listed.isOpen() ? ::fdopendir(listed.get()) : nullptr;
        if (!dir)
            continue;
        listed.release(); // the stream closes it
        while (const dirent *entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            const QByteArray head = where->stem + '.';
            if (name.size() == head.size() + 6 + backupEnd.size() && name.startsWith(head)
                && name.endsWith(backupEnd))
                copies.append(folderPath + '/' + name);
        }
        ::closedir(dir);
    }
    std::sort(copies.begin(), copies.end());
    return copies;
}

QString makePrivateFolder(const QString &parent, const QString &stem, QString *reason)
{
    if (parent.isEmpty()) {
        *reason = systemReason(ENOENT);
        return {};
    }
    if (!survivesFileNameEncoding(parent) || !survivesFileNameEncoding(stem)) {
        *reason = systemReason(EILSEQ);
        return {};
    }
    QByteArray path = QFile::encodeName(parent);
    if (!path.endsWith('/'))
        path += '/';
    path += QFile::encodeName(stem) + "XXXXXX";
    if (!::mkdtemp(path.data())) {
        *reason = systemReason(errno);
        return {};
    }
    return QFile::decodeName(path);
}
