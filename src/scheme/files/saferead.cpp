#include "saferead.h"

#include "descriptor.h"
#include "filename.h"
#include "systemerrors.h"

#include <QFile>

#include <cerrno>
#include <new>

// POSIX calls of reading live here and in safesave.cpp, nowhere else.
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <utility>

namespace {

ReadResult fault(ReadResult::Fault kind, int error = 0)
{
    ReadResult result;
    result.fault = kind;
    result.error = error;
    return result;
}

ReadResult::Fault kindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return ReadResult::None;
    if (S_ISDIR(mode))
        return ReadResult::Folder;
    if (S_ISFIFO(mode))
        return ReadResult::Pipe;
    if (S_ISSOCK(mode))
        return ReadResult::Socket;
    return ReadResult::Device;
}

// Reads to the end, at most maxSchemeFileSize bytes; one byte more proves
// the file too large even when it grew after fstat or is a pipe. The reads go
// through a buffer of fixed size so that the fortified read() can check them.
ReadResult readBounded(int fd, qsizetype expected)
{
    ReadResult result;
    try {
        result.bytes.reserve(qMin(expected, maxSchemeFileSize) + 1);
        char chunk[65536];
        for (;;) {
            // Never more than one byte past the limit.
            const qsizetype left = maxSchemeFileSize + 1 - result.bytes.size();
            const size_t want = size_t(qMin<qsizetype>(qsizetype(sizeof chunk), left));
            const ssize_t got = ::read(fd, chunk, want);
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                return fault(ReadResult::Unreadable, errno);
            }
            if (got == 0)
                break;
            if (result.bytes.size() + got > maxSchemeFileSize)
                return fault(ReadResult::TooLarge);
            result.bytes.append(chunk, got);
        }
    } catch (const std::bad_alloc &) {
        return fault(ReadResult::OutOfMemory);
    }
    return result;
}

} // namespace

namespace {

// `name` looked up from `folder` (AT_FDCWD for the working folder), links
// followed.
ReadResult readAt(int folder, const char *name)
{
    // Looked at before opening: opening a device can already act (a tape
    // rewinds), and opening a pipe waits for a writer.
    struct stat st;
    if (::fstatat(folder, name, &st, 0) != 0)
        return fault(errno == ENOENT || errno == ENOTDIR ? ReadResult::Missing : ReadResult::Unreadable, errno);
    if (kindOf(st.st_mode) != ReadResult::None)
        return fault(kindOf(st.st_mode));
    if (st.st_size > maxSchemeFileSize)
        return fault(ReadResult::TooLarge);

    // O_NONBLOCK in case the name was swapped for a pipe in between; the
    // fstat below then refuses it.
    const int fd = ::openat(folder, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return fault(errno == ENOENT ? ReadResult::Missing : ReadResult::Unreadable, errno);
    ReadResult result;
    if (::fstat(fd, &st) != 0)
        result = fault(ReadResult::Unreadable, errno);
    else if (kindOf(st.st_mode) != ReadResult::None)
        result = fault(kindOf(st.st_mode));
    else
        result = readBounded(fd, qsizetype(st.st_size));
    ::close(fd);
    return result;
}

} // namespace

ReadResult readWholeFile(const QString &fileName)
{
    if (fileName.isEmpty() || !survivesFileNameEncoding(fileName))
        return fault(ReadResult::Missing);
    return readAt(AT_FDCWD, QFile::encodeName(fileName).constData());
}

ReadResult readFileIn(const FolderHandle &folder, const QByteArray &name)
{
    if (!folder.isOpen() || name.isEmpty() || name.contains('/') || name.contains('\0'))
        return fault(ReadResult::Missing);
    return readAt(folder.descriptor(), name.constData());
}

ReadResult readStandardInput()
{
    struct stat st;
    if (::fstat(STDIN_FILENO, &st) != 0)
        return fault(ReadResult::Unreadable, errno);
    if (S_ISDIR(st.st_mode))
        return fault(ReadResult::Folder);
    if (S_ISREG(st.st_mode) && st.st_size > maxSchemeFileSize)
        return fault(ReadResult::TooLarge);
    return readBounded(STDIN_FILENO, S_ISREG(st.st_mode) ? qsizetype(st.st_size) : 0);
}

QString maxSchemeFileSizeText()
{
    return QStringLiteral("%1 MiB (%2 Bytes)").arg(maxSchemeFileSize / (1024 * 1024)).arg(maxSchemeFileSize);
}

QString readFaultText(const ReadResult &read)
{
    switch (read.fault) {
    case ReadResult::None: break;
    case ReadResult::Missing: return QStringLiteral("gibt es nicht");
    case ReadResult::Unreadable: return QStringLiteral("kann nicht gelesen werden: ") + systemReason(read.error);
    case ReadResult::Folder: return QStringLiteral("ist ein Ordner");
    case ReadResult::Pipe: return QStringLiteral("ist eine Pipe");
    case ReadResult::Device: return QStringLiteral("ist ein Gerät");
    case ReadResult::Socket: return QStringLiteral("ist ein Socket");
    case ReadResult::TooLarge: return QStringLiteral("ist größer als ") + maxSchemeFileSizeText();
    case ReadResult::OutOfMemory: return QStringLiteral("passt nicht in den Arbeitsspeicher");
    }
    return QStringLiteral("kann nicht gelesen werden");
}

// --- Below a folder ---------------------------------------------------------

FolderHandle::FolderHandle(const QByteArray &nativeName)
    : m_fd(::open(nativeName.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC))
{
}

FolderHandle::FolderHandle(FolderHandle &&other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

FolderHandle &FolderHandle::operator=(FolderHandle &&other) noexcept
{
    std::swap(m_fd, other.m_fd);
    return *this;
}

FolderHandle::~FolderHandle()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool FolderHandle::isRoot() const
{
    struct stat folder, root;
    return isOpen() && ::fstat(m_fd, &folder) == 0 && ::stat("/", &root) == 0 && folder.st_dev == root.st_dev
        && folder.st_ino == root.st_ino;
}

FileBeneath::FileBeneath(FileBeneath &&other) noexcept
    : outside(other.outside), fault(other.fault), error(other.error), device(other.device), inode(other.inode),
      m_fd(std::exchange(other.m_fd, -1))
{
}

FileBeneath &FileBeneath::operator=(FileBeneath &&other) noexcept
{
    outside = other.outside;
    fault = other.fault;
    error = other.error;
    device = other.device;
    inode = other.inode;
    std::swap(m_fd, other.m_fd);
    return *this;
}

FileBeneath::~FileBeneath()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

ReadResult FileBeneath::readAll()
{
    if (m_fd < 0)
        return ::fault(outside ? ReadResult::Missing : fault, error);
    ReadResult result = readBounded(m_fd, m_size);
    ::close(std::exchange(m_fd, -1));
    return result;
}

class FileBeneathOpener
{
public:
    static void adopt(FileBeneath &file, int fd, qsizetype size)
    {
        file.m_fd = fd;
        file.m_size = size;
    }
};

namespace {

std::atomic<bool> kernelLacksOpenat2{false};

int openBeneath(int folder, const char *name, std::uint64_t flags)
{
    open_how how = {};
    how.flags = flags | O_CLOEXEC;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    for (;;) {
        const long fd = ::syscall(SYS_openat2, folder, name, &how, sizeof how);
        if (fd >= 0 || errno != EINTR)
            return int(fd);
    }
}

FileBeneath failed(ReadResult::Fault kind, int error = 0)
{
    FileBeneath file;
    file.fault = kind;
    file.error = error;
    return file;
}

FileBeneath leadsOutside()
{
    FileBeneath file;
    file.outside = true;
    return file;
}

ReadResult::Fault faultOfOpen(int error)
{
    return error == ENOENT || error == ENOTDIR ? ReadResult::Missing : ReadResult::Unreadable;
}

// The file behind `found` (opened with O_PATH, which acts on nothing) is
// looked at; only a regular file within the limit is opened for reading,
// by `reopen`, and only when it is still the same file.
template<typename Reopen>
FileBeneath openChecked(int found, Reopen reopen, FileBeneath file)
{
    struct stat st;
    if (::fstat(found, &st) != 0)
        return failed(ReadResult::Unreadable, errno);
    if (kindOf(st.st_mode) != ReadResult::None)
        return failed(kindOf(st.st_mode));
    if (st.st_size > maxSchemeFileSize)
        return failed(ReadResult::TooLarge);
    // O_NONBLOCK in case a pipe took the file's place; fstat then tells.
    Descriptor readable(reopen(O_RDONLY | O_NONBLOCK | O_NOCTTY));
    if (readable.get() < 0)
        return failed(faultOfOpen(errno), errno);
    struct stat now;
    if (::fstat(readable.get(), &now) != 0)
        return failed(ReadResult::Unreadable, errno);
    if (now.st_dev != st.st_dev || now.st_ino != st.st_ino)
        return failed(ReadResult::Missing); // swapped in between: the file looked at is gone
    file.device = quint64(st.st_dev);
    file.inode = quint64(st.st_ino);
    FileBeneathOpener::adopt(file, readable.release(), qsizetype(now.st_size));
    return file;
}

} // namespace

FileBeneath openFileBeneath(const FolderHandle &folder, const QByteArray &relative)
{
    if (!folder.isOpen())
        return failed(ReadResult::Missing);
    if (relative.isEmpty() || relative.startsWith('/') || relative.contains('\0'))
        return leadsOutside();
    if (kernelLacksOpenat2.load(std::memory_order_relaxed))
        return openFileBeneathByWalk(folder, relative);
    Descriptor found(openBeneath(folder.descriptor(), relative.constData(), O_PATH));
    if (found.get() < 0) {
        const int error = errno;
        if (error == ENOSYS) {
            kernelLacksOpenat2.store(true, std::memory_order_relaxed);
            return openFileBeneathByWalk(folder, relative);
        }
        // EXDEV: the way leaves the folder; ELOOP: a link the kernel may not
        // follow here, or a loop of them.
        if (error == EXDEV || error == ELOOP)
            return leadsOutside();
        return failed(faultOfOpen(error), error);
    }
    return openChecked(found.get(), [&](int flags) {
        return openBeneath(folder.descriptor(), relative.constData(), std::uint64_t(flags));
    }, FileBeneath());
}

FileBeneath openFileBeneathByWalk(const FolderHandle &folder, const QByteArray &relative)
{
    if (!folder.isOpen())
        return failed(ReadResult::Missing);
    if (relative.isEmpty() || relative.startsWith('/') || relative.contains('\0'))
        return leadsOutside();
    QList<QByteArray> names;
    for (const QByteArray &name : relative.split('/')) {
        if (name == "..")
            return leadsOutside();
        if (!name.isEmpty() && name != ".")
            names << name;
    }
    if (names.isEmpty())
        return failed(ReadResult::Folder);
    // Each name is opened from the folder before it and never followed
    // when it is a link, so no rename can lead the walk elsewhere.
    Descriptor at(::fcntl(folder.descriptor(), F_DUPFD_CLOEXEC, 0));
    if (at.get() < 0)
        return failed(ReadResult::Unreadable, errno);
    for (qsizetype i = 0; i < names.size(); ++i) {
        Descriptor next(::openat(at.get(), names[i].constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (next.get() < 0)
            return failed(faultOfOpen(errno), errno);
        struct stat st;
        if (::fstat(next.get(), &st) != 0)
            return failed(ReadResult::Unreadable, errno);
        if (S_ISLNK(st.st_mode))
            return leadsOutside(); // where it points is not looked at
        if (i + 1 == names.size()) {
            const QByteArray &last = names[i];
            const int parent = at.get();
            return openChecked(next.get(), [&](int flags) {
                return ::openat(parent, last.constData(), flags | O_NOFOLLOW | O_CLOEXEC);
            }, FileBeneath());
        }
        if (!S_ISDIR(st.st_mode))
            return failed(ReadResult::Missing, ENOTDIR);
        at.swap(next);
    }
    return failed(ReadResult::Missing);
}
