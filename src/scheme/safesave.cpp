#include "safesave.h"

#include "filename.h"
#include "systemerrors.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <new>

// POSIX calls of writing live here and nowhere else: a port to another
// system replaces this file and saferead.cpp.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

SaveResult createFault(int error)
{
    return {SaveResult::Create, systemReason(error)};
}

SaveResult writeFault()
{
    return {SaveResult::Write, {}};
}

QByteArray folderOf(const QByteArray &target)
{
    return QFile::encodeName(QFileInfo(QFile::decodeName(target)).absolutePath());
}

// Closes its descriptor on every way out.
class Descriptor
{
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

// A file beside the target, removed again unless it replaces the target or
// is kept. The replacement is made without a name where the system allows
// (O_TMPFILE), so that a process killed while writing it leaves nothing
// behind; it gets a name only for the rename.
class SideFile
{
public:
    SideFile() = default;
    ~SideFile() { remove(); }
    SideFile(const SideFile &) = delete;
    SideFile &operator=(const SideFile &) = delete;

    // Creates it new under a name of its own (never opens one that exists)
    // with `mode` before the umask; false with errno set when the folder
    // allows no new file.
    bool create(const QByteArray &target, const char *suffix, mode_t mode)
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QByteArray name = randomName(target, suffix);
            const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
            if (fd >= 0) {
                m_fd.reset(fd);
                m_name = name;
                return true;
            }
            if (errno != EEXIST)
                return false;
        }
        return false;
    }

    // The same without a name, where the file system allows it.
    bool createUnnamed(const QByteArray &target, mode_t mode)
    {
        const int fd = ::open(folderOf(target).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        if (fd >= 0) {
            m_fd.reset(fd);
            m_unnamed = true;
            return true;
        }
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return false;
        return create(target, "", mode);
    }

    // Renames it over `target`; false with errno set when that fails.
    bool replace(const QByteArray &target)
    {
        // Between the two calls a kill leaves the named file behind; nothing
        // else may stand there.
        if (m_unnamed && !giveName(target))
            return false;
        if (::rename(m_name.constData(), target.constData()) != 0)
            return false;
        m_name.clear();
        close();
        return true;
    }

    int fd() const { return m_fd.get(); }
    void close() { m_fd.reset(); }
    // The file stays on disk; it is no longer this object's.
    void release()
    {
        close();
        m_name.clear();
    }
    void remove()
    {
        close();
        if (!m_name.isEmpty())
            ::unlink(m_name.constData());
        m_name.clear();
    }

private:
    static QByteArray randomName(const QByteArray &target, const char *suffix)
    {
        static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        QByteArray name = target + '.';
        for (int i = 0; i < 6; ++i)
            name += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
        return name + suffix;
    }

    // AT_EMPTY_PATH needs a capability that root has; everyone else links
    // through /proc.
    bool giveName(const QByteArray &target)
    {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fd.get());
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QByteArray name = randomName(target, "");
            if (::linkat(m_fd.get(), "", AT_FDCWD, name.constData(), AT_EMPTY_PATH) == 0
                || ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0) {
                m_name = name;
                m_unnamed = false;
                return true;
            }
            if (errno != EEXIST)
                return false;
        }
        return false;
    }

    Descriptor m_fd;
    QByteArray m_name;
    bool m_unnamed = false;
};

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

// Follows a chain of symbolic links, also one whose last target does not
// exist yet, to the name of the file that is to be written.
QString linkTarget(const QString &fileName)
{
    QString name = fileName;
    for (int hop = 0; hop < 40; ++hop) {
        const QFileInfo info(name);
        if (!info.isSymLink())
            return name;
        name = info.symLinkTarget();
    }
    return name; // a loop; opening it fails with the system's reason
}

// Makes a rename durable; a folder that cannot be synced loses nothing that
// the rename itself did not already risk.
void syncFolder(const QByteArray &target)
{
    Descriptor folder(::open(folderOf(target).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.isOpen())
        ::fsync(folder.get());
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
        return writeFault();
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd.get(), bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return writeFault();
        done += n;
    }
    return {};
}

// Why a new file cannot be made in the folder of `target`.
int folderError(const QByteArray &target)
{
    const QByteArray folder = folderOf(target);
    struct stat st;
    if (::stat(folder.constData(), &st) != 0)
        return errno;
    if (!S_ISDIR(st.st_mode))
        return ENOTDIR;
    if (::access(folder.constData(), W_OK | X_OK) != 0)
        return errno;
    return EIO;
}

// Where no file was: a temporary file, created as the system creates any
// new file (umask, the folder's default access control list), renamed.
SaveResult saveNewFile(const QByteArray &target, const QByteArray &bytes)
{
    SideFile temporary;
    if (!temporary.createUnnamed(target, 0666)) {
        const int error = errno;
        return createFault(error && error != EEXIST ? error : folderError(target));
    }
    if (!writeAll(temporary.fd(), bytes) || ::fsync(temporary.fd()) != 0 || !temporary.replace(target))
        return writeFault();
    syncFolder(target);
    return {};
}

// The old file stays the same file: its content is kept before it is
// overwritten, and any failure puts it back. The new bytes go over the old
// ones before the file is cut to length, never after an empty file as
// O_TRUNC would leave it; still, a crash on the way leaves a mix of the two,
// which only the copy beside the file, where the folder allows one, can
// undo: it holds the old content until the save is done.
SaveResult saveInPlace(int fd, const struct stat &old, const QByteArray &target, const QByteArray &bytes)
{
    QByteArray oldBytes;
    if (!readAll(fd, qsizetype(old.st_size), &oldBytes))
        return writeFault(); // without it a failure could not be undone

    SideFile backup;
    if (backup.create(target, "~", 0600)
        && (!writeAll(backup.fd(), oldBytes) || ::fsync(backup.fd()) != 0))
        backup.remove();
    backup.close();

    const bool written = writeAll(fd, bytes)
        && (bytes.size() >= oldBytes.size() || ::ftruncate(fd, off_t(bytes.size())) == 0)
        && ::fsync(fd) == 0;
    if (!written) {
        const bool restored = writeAll(fd, oldBytes) && ::ftruncate(fd, off_t(oldBytes.size())) == 0
            && ::fsync(fd) == 0;
        if (!restored)
            backup.release(); // the copy beside is now the only whole version
        return writeFault();
    }

    // Writing clears the set-ID bits of a file written by another than
    // root; its owner may set them again.
    struct stat now;
    if (::fstat(fd, &now) == 0 && (now.st_mode & 07777) != (old.st_mode & 07777))
        (void)::fchmod(fd, old.st_mode & 07777);
    return {};
}

} // namespace

SaveResult saveWholeFile(const QString &fileName, const QByteArray &bytes)
{
    if (fileName.isEmpty())
        return createFault(ENOENT);
    if (!survivesFileNameEncoding(fileName))
        return createFault(EILSEQ); // the bytes would name another file
    const QByteArray native = QFile::encodeName(fileName);

    struct stat st;
    if (::stat(native.constData(), &st) != 0) {
        if (errno != ENOENT)
            return createFault(errno);
        return saveNewFile(QFile::encodeName(linkTarget(fileName)), bytes);
    }
    if (S_ISDIR(st.st_mode))
        return createFault(EISDIR);
    // Root may write any file; a file that nobody may write is refused
    // for root too, as the rename would replace it.
    if ((st.st_mode & 0222) == 0)
        return createFault(EACCES);
    if (::access(native.constData(), W_OK) != 0)
        return createFault(errno);
    if (!S_ISREG(st.st_mode))
        return writeDirectly(native, bytes);

    const QByteArray target = QFile::encodeName(linkTarget(fileName));
    Descriptor fd(::open(target.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd.isOpen())
        return createFault(errno);
    if (::fstat(fd.get(), &st) != 0)
        return writeFault();
    if (!S_ISREG(st.st_mode))
        return createFault(EINVAL); // swapped for something else since the look

    // A second name of the file would keep the old content after a rename.
    if (st.st_nlink == 1) {
        SideFile temporary;
        if (temporary.createUnnamed(target, 0600)) {
            if (!writeAll(temporary.fd(), bytes))
                return writeFault();
            if (carryProperties(fd.get(), st, temporary.fd())) {
                if (::fsync(temporary.fd()) != 0)
                    return writeFault();
                // A sticky folder lets only the owner replace a file.
                if (temporary.replace(target)) {
                    syncFolder(target);
                    return {};
                }
            }
        }
    }
    return saveInPlace(fd.get(), st, target, bytes);
}
