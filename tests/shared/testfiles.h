#pragma once

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cstdio>

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

// What contentOf() gives when there is nothing to read: no file, a folder, or
// a file that cannot be opened. No file a test writes or expects holds these
// bytes, so comparing against real content always tells them apart.
inline const QByteArray noFileContent("<no file>");

// The bytes of a file, or noFileContent when it cannot be read.
inline QByteArray contentOf(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return noFileContent;
    return file.readAll();
}

// The same for a name in the system's bytes, for a name that does not survive
// the way through QString (bytes that are no UTF-8 all come back as U+FFFD).
inline QByteArray contentOfNative(const QByteArray &nativeName)
{
    const int fd = ::open(nativeName.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return noFileContent;
    struct stat st;
    QFile file;
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)
        || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return noFileContent;
    }
    return file.readAll();
}

// Writes bytes as a file's whole content. Whether every byte reached the
// file is the caller's to check: QVERIFY(writeContent(...)).
[[nodiscard]] inline bool writeContent(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

// The same, and the file may be run by its owner: a stand-in for a program.
[[nodiscard]] inline bool writeExecutable(const QString &fileName, const QByteArray &bytes)
{
    return writeContent(fileName, bytes)
        && QFile::setPermissions(fileName, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Every file and folder below `root`, hidden ones included, as paths
// relative to it, sorted; empty when there is nothing or no such folder.
inline QStringList everythingIn(const QString &root)
{
    QStringList found;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found.append(QDir(root).relativeFilePath(it.next()));
    found.sort();
    return found;
}

// Removes `root` and everything below it; names that are no UTF-8 are out
// of QDir's reach.
inline void removeTreeNative(const QString &root)
{
    ::nftw(QFile::encodeName(root).constData(),
           [](const char *name, const struct stat *, int, FTW *) { ::remove(name); return 0; }, 16,
           FTW_DEPTH | FTW_PHYS);
}
