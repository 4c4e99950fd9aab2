#include "presetfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// Symbolic links resolved, so that a build folder reached through a link
// still contains the program.
QString canonicalFolder(const QString &path)
{
    return QFileInfo(path).canonicalFilePath(); // empty when it does not exist
}

bool isInside(const QString &path, const QString &folder)
{
    if (path.isEmpty() || folder.isEmpty())
        return false;
    return path == folder || path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
}

} // namespace

QString findPresetFolder(const QString &programFolder, const QString &installedRelative,
                         const QString &buildFolder, const QString &sourceFolder)
{
    const QString installed = QDir::cleanPath(QDir(programFolder).absoluteFilePath(installedRelative));
    if (QFileInfo(installed).isDir())
        return installed;
    if (isInside(canonicalFolder(programFolder), canonicalFolder(buildFolder)) && QFileInfo(sourceFolder).isDir())
        return QDir::cleanPath(QDir(sourceFolder).absolutePath());
    return {};
}

QString presetFolder()
{
    return findPresetFolder(QCoreApplication::applicationDirPath(), QStringLiteral(KOLBRIN_INSTALLED_SCHEMES_DIR),
                            QStringLiteral(KOLBRIN_BUILD_DIR), QStringLiteral(KOLBRIN_SOURCE_SCHEMES_DIR));
}
