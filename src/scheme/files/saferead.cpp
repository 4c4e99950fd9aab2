#include "saferead.h"

#include "filename.h"
#include "systemerrors.h"

#include <QFile>

#include <cerrno>
#include <new>

// POSIX calls of reading live here and in safesave.cpp, nowhere else.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

ReadResult readWholeFile(const QString &fileName)
{
    if (fileName.isEmpty() || !survivesFileNameEncoding(fileName))
        return fault(ReadResult::Missing);
    const QByteArray native = QFile::encodeName(fileName);

    // Looked at before opening: opening a device can already act (a tape
    // rewinds), and opening a pipe waits for a writer.
    struct stat st;
    if (::stat(native.constData(), &st) != 0)
        return fault(errno == ENOENT || errno == ENOTDIR ? ReadResult::Missing : ReadResult::Unreadable, errno);
    if (kindOf(st.st_mode) != ReadResult::None)
        return fault(kindOf(st.st_mode));
    if (st.st_size > maxSchemeFileSize)
        return fault(ReadResult::TooLarge);

    // O_NONBLOCK in case the name was swapped for a pipe in between; the
    // fstat below then refuses it.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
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
