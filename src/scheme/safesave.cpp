#include "safesave.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

// POSIX calls live here and nowhere else: a port to another system replaces
// this file.
#include <sys/stat.h>
#include <unistd.h>

namespace {

SaveResult createFault(int error)
{
    QString reason = QString::fromLocal8Bit(std::strerror(error));
    qsizetype end = reason.size();
    while (end > 0 && (reason.at(end - 1) == u'.' || reason.at(end - 1).unicode() <= 0x20))
        --end;
    reason.truncate(end);
    return {SaveResult::Create, reason};
}

SaveResult writeFault()
{
    return {SaveResult::Write, {}};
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

// Why a new file cannot be made in the folder of `fileName`.
int folderError(const QString &fileName)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(fileName).absolutePath());
    struct stat st;
    if (::stat(folder.constData(), &st) != 0)
        return errno;
    if (!S_ISDIR(st.st_mode))
        return ENOTDIR;
    if (::access(folder.constData(), W_OK | X_OK) != 0)
        return errno;
    return EIO;
}

// A device, a pipe or a socket is no file to replace; it gets the bytes as
// they come.
SaveResult writeDirectly(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return createFault(errno ? errno : EIO);
    if (file.write(bytes) != bytes.size())
        return writeFault();
    return {};
}

} // namespace

SaveResult saveWholeFile(const QString &fileName, const QByteArray &bytes)
{
    if (fileName.isEmpty())
        return createFault(ENOENT);

    const QByteArray native = QFile::encodeName(fileName);
    struct stat st;
    if (::stat(native.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return createFault(EISDIR);
        // The rename below would replace a file that the user may not
        // write whenever the folder allows it; refuse it here instead.
        if (::access(native.constData(), W_OK) != 0)
            return createFault(errno);
        if (!S_ISREG(st.st_mode))
            return writeDirectly(fileName, bytes);
    } else if (errno != ENOENT) {
        return createFault(errno);
    }

    QSaveFile file(linkTarget(fileName));
    file.setDirectWriteFallback(true);
    errno = 0;
    // Unbuffered: a buffered QSaveFile flushes at commit() and there takes a
    // short write (a full disk, a file size limit) for success, renaming a
    // cut-off file over the old one. Written directly, the short count
    // comes back from write() and is caught below.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const int error = errno;
        return createFault(error && error != EEXIST ? error : folderError(file.fileName()));
    }
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return writeFault();
    }
    if (!file.commit())
        return writeFault();
    return {};
}

ReadResult readWholeFile(const QString &fileName)
{
    ReadResult result;
    QFile file(fileName);
    // QFileInfo follows links: a link to nothing counts as no file.
    result.exists = !fileName.isEmpty() && QFileInfo::exists(fileName);
    if (!result.exists || !file.open(QIODevice::ReadOnly))
        return result;
    result.bytes = file.readAll();
    result.ok = file.error() == QFileDevice::NoError;
    return result;
}
