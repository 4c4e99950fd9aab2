#include "pagefile.h"

#include "ansitext.h"
#include "filename.h"
#include "htmlprescan.h"
#include "kolbrinerrors.h"
#include "safesave.h"

#include <QFile>
#include <QStringDecoder>

namespace {

QString fullPath(const QString &fileName)
{
    return shownFileName(fullFileName(QFile::encodeName(fileName)));
}

// A label a browser would decode with; a declaration it does not know is
// passed over for the next one.
bool knownLabel(const QByteArray &label)
{
    return labelMeansUtf8(label) || label == "x-user-defined"
        || (!label.isEmpty() && QStringDecoder(label.constData()).isValid());
}

// UTF-8 has every character but the halves of a pair that stand alone,
// which the encoder would turn into a question mark without a word.
QByteArray toUtf8(const QString &text)
{
    int line = 1;
    int column = 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            ++column;
            continue;
        }
        if (c.isSurrogate())
            throw EEncodeError(QStringLiteral("Das Zeichen \"\uFFFD\" (U+%1) in Zeile %2, Spalte %3 gibt es in "
                                              "UTF-8 nicht; die Datei wurde nicht geschrieben")
                                   .arg(QString::number(c.unicode(), 16).toUpper(), QString::number(line),
                                        QString::number(column)));
        if (c == u'\n') {
            ++line;
            column = 1;
        } else if (c != u'\r') {
            ++column;
        }
    }
    return text.toUtf8();
}

} // namespace

PageEncoding declaredPageEncoding(const QString &text)
{
    // The declaration is looked for where a browser looks, in the bytes the
    // file would hold as UTF-8; a page declares its encoding in ASCII, so a
    // text in Windows-1252 has it at the same places.
    const std::optional<QByteArray> label = prescanCharset(text.toUtf8(), PrescanReach::Head, knownLabel);
    return label && labelMeansUtf8(*label) ? PageEncoding::Utf8 : PageEncoding::Windows1252;
}

QByteArray pageBytes(const QString &text, PageEncoding encoding)
{
    return encoding == PageEncoding::Utf8 ? toUtf8(text) : toWindows1252(text);
}

void WritePageFile(const QString &fileName, const QString &text, PageEncoding encoding,
                   const SaveWaitNotice &waiting)
{
    WritePageBytes(fileName, pageBytes(text, encoding), waiting);
}

void WritePageBytes(const QString &fileName, const QByteArray &bytes, const SaveWaitNotice &waiting)
{
    WritePageBytes(fileName, [&bytes](const QByteArray *) { return bytes; }, waiting);
}

void WritePageBytes(const QString &fileName, const FileEdit &edit, const SaveWaitNotice &waiting)
{
    const SaveResult saved = saveWholeFile(fileName, edit, waiting);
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

void WritePageFile(const QString &fileName, const QString &text, const SaveWaitNotice &waiting)
{
    WritePageFile(fileName, text, declaredPageEncoding(text), waiting);
}
