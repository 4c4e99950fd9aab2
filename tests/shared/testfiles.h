#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

#include <fcntl.h>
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

// Writes bytes as a file's whole content; a failure fails the calling test.
inline void writeContent(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}
