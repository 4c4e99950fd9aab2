#include "pagefile.h"

#include "ansitext.h"
#include "filename.h"
#include "kolbrinerrors.h"
#include "safesave.h"

#include <QFile>

namespace {

QString fullPath(const QString &fileName)
{
    return shownFileName(fullFileName(QFile::encodeName(fileName)));
}

} // namespace

void WritePageFile(const QString &fileName, const QString &text, const SaveWaitNotice &waiting)
{
    const QByteArray bytes = toWindows1252(text);

    const SaveResult saved = saveWholeFile(fileName, bytes, waiting);
    switch (saved.fault) {
    case SaveResult::None:
        return;
    case SaveResult::Create:
        throw EFCreateError(QStringLiteral("Datei \"") + fullPath(fileName)
                            + QStringLiteral("\" kann nicht erstellt werden. ") + saved.reason);
    case SaveResult::Busy:
    case SaveResult::Moved:
        throw EFCreateError(saveFaultMessage(saved.fault, fullPath(fileName)));
    case SaveResult::Write:
        throw EWriteError(QStringLiteral("Stream-Schreibfehler"));
    }
}
