/*
 * Reads a page file whole, modernises it in memory and writes the result either to a separate
 * output or back in place through WritePageBytes, whose callback is handed the file's bytes as
 * they stand when the save runs. In place, the page is modernised a second time from those bytes,
 * and throwing NothingToDo from the callback abandons the write. It also lists a folder's page
 * files.
 */
#include "oldpagefile.h"

#include "filename.h"
#include "kolbrinerrors.h"
#include "pagefile.h"
#include "saferead.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Thrown from inside the save when, under its lock, nothing is left to do.
struct NothingToDo {
};

} // namespace

ModernizedPage readModernizedPage(const QString &fileName)
{
    const ReadResult read = readWholeFile(fileName);
    if (!read)
        throw ESchemeReadError(QStringLiteral("Die Seite \"%1\" %2").arg(escapeControlCharacters(fileName),
                                                                         readFaultText(read)));
    return modernizeOldPage(read.bytes);
}

ModernizedPage modernizePageFile(const QString &fileName, const QString &output, const SaveWaitNotice &waiting)
{
    ModernizedPage page = readModernizedPage(fileName);
    if (!page.error.isEmpty())
        return page;
    if (!output.isEmpty()) {
        // The callback ignores the bytes handed to it, so `output` gets the page even where
        // nothing changed.
        WritePageBytes(output, [&page](const QByteArray *) { return page.bytes; }, waiting);
        return page;
    }
    if (!page.changed())
        return page;
    try {
        WritePageBytes(
            fileName,
            [&page](const QByteArray *old) {
                if (!old)
                    throw NothingToDo();
                // The second result replaces `page` before its check, so what is returned matches
                // the bytes actually written, or reports no change where the second check threw.
                page = modernizeOldPage(*old);
                if (!page.changed())
                    throw NothingToDo();
                return page.bytes;
            },
            waiting);
    } catch (const NothingToDo &) {
        // Another program changed the page meanwhile; it stays as it is now.
    }
    return page;
}

QStringList pagesInFolder(const QString &folder)
{
    QDir dir(folder);
    const QFileInfoList found = dir.entryInfoList({QStringLiteral("*.html"), QStringLiteral("*.htm")},
                                                  QDir::Files | QDir::Hidden, QDir::Name);
    QStringList pages;
    for (const QFileInfo &each : found)
        pages << (folder.endsWith(u'/') ? folder : folder + u'/') + each.fileName();
    return pages;
}
