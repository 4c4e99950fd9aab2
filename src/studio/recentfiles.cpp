/*
 * Removing every copy before prepending keeps the name once, and the tail past maximumRecentFiles
 * is then dropped.
 */
#include "recentfiles.h"

QStringList withRecentFile(QStringList files, const QString &fileName)
{
    files.removeAll(fileName);
    files.prepend(fileName);
    while (files.size() > maximumRecentFiles)
        files.removeLast();
    return files;
}
