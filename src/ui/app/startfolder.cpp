/*
 * Picks the folders where the scheme dialogs start. Each candidate is tested for existence, and
 * for write access where a save needs it.
 */
#include "startfolder.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString withSeparator(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

bool isWritableFolder(const QString &folder)
{
    const QFileInfo info(folder);
    return !folder.isEmpty() && info.isDir() && info.isWritable();
}

} // namespace

QString schemeStartFolder(const QString &programFolder, const QString &documentsFolder,
                          const QString &homeFolder)
{
    if (isWritableFolder(programFolder))
        return withSeparator(programFolder);
    // The documents folder only has to exist here; it need not be writable.
    if (!documentsFolder.isEmpty() && QFileInfo(documentsFolder).isDir())
        return withSeparator(documentsFolder);
    return withSeparator(homeFolder);
}

QString saveStartFolder(const QString &proposed, const QString &fallback)
{
    // An empty fallback keeps `proposed` even when it cannot be written.
    if (fallback.isEmpty() || isWritableFolder(proposed))
        return proposed;
    return fallback;
}
