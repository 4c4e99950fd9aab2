#include "presetfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A pointer file is a few bytes; anything longer is not one.
constexpr qint64 pointerFileLimit = 4096;

// The folder named on the first line of `pointerFile`, or empty.
QString folderNamedIn(const QString &pointerFile)
{
    QFile file(pointerFile);
    if (!QFileInfo(pointerFile).isFile() || file.size() > pointerFileLimit || !file.open(QIODevice::ReadOnly))
        return {};
    const QString named = QString::fromUtf8(file.readAll()).section(u'\n', 0, 0);
    if (named.isEmpty() || !QDir::isAbsolutePath(named) || !QFileInfo(named).isDir())
        return {};
    return QDir::cleanPath(named);
}

} // namespace

QString findPresetFolder(const QString &programFolder, const QString &installedRelative,
                         const QString &pointerName)
{
    const QString installed = QDir::cleanPath(QDir(programFolder).absoluteFilePath(installedRelative));
    if (QFileInfo(installed).isDir())
        return installed;
    // Symbolic links resolved, so that a build tree reached through a link
    // is still found above the program.
    const QString canonical = QFileInfo(programFolder).canonicalFilePath();
    if (canonical.isEmpty())
        return {};
    for (QDir folder(canonical);; ) {
        const QString pointer = folder.filePath(pointerName);
        if (QFileInfo::exists(pointer))
            return folderNamedIn(pointer);
        if (!folder.cdUp())
            return {};
    }
}

QString presetFolder()
{
    return findPresetFolder(QCoreApplication::applicationDirPath(), QStringLiteral(KOLBRIN_INSTALLED_SCHEMES_DIR),
                            QStringLiteral(KOLBRIN_PRESETS_POINTER));
}
