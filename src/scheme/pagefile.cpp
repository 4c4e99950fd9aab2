/*
 * Writes page text to disk as Windows-1252 bytes through saveWholeFile, and turns each save fault
 * into the matching exception with a German message.
 */
#include "pagefile.h"

#include "ansitext.h"
#include "kolbrinerrors.h"
#include "safesave.h"

#include <QDir>
#include <QFileInfo>

void WritePageFile(const QString &fileName, const QString &text)
{
    const QByteArray bytes = toWindows1252(text);

    const SaveResult saved = saveWholeFile(fileName, bytes);
    switch (saved.fault) {
    case SaveResult::None:
        return;
    case SaveResult::Create: {
        // The message names the file by its absolute, cleaned path with the platform's separators,
        // whatever form the given name had.
        const QString fullPath = QDir::toNativeSeparators(
            QDir::cleanPath(QFileInfo(fileName).absoluteFilePath()));
        throw EFCreateError(QStringLiteral("Datei \"") + fullPath
                            + QStringLiteral("\" kann nicht erstellt werden. ") + saved.reason);
    }
    case SaveResult::Write:
        throw EWriteError(QStringLiteral("Stream-Schreibfehler"));
    }
}
