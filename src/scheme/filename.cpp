/*
 * Checks that a file name survives a round trip through the system's file-name encoding via
 * QFile::encodeName and decodeName and holds no U+FFFD, and throws EFileNameError otherwise. The
 * message shows the name with control characters escaped, so a name with a line break still prints
 * as one line.
 */
#include "filename.h"

#include "kolbrinerrors.h"

#include <QFile>

bool survivesFileNameEncoding(const QString &fileName)
{
    // A character that the local encoding cannot represent comes back changed, so the comparison
    // fails.
    return QFile::decodeName(QFile::encodeName(fileName)) == fileName;
}

bool isUnambiguousFileName(const QString &fileName)
{
    // A name that already holds U+FFFD can survive the round trip unchanged, so it is rejected
    // separately.
    return !fileName.contains(QChar::ReplacementCharacter) && survivesFileNameEncoding(fileName);
}

void requireUnambiguousFileName(const QString &fileName)
{
    if (!isUnambiguousFileName(fileName))
        throw EFileNameError(ambiguousFileNameMessage(escapeControlCharacters(fileName)));
}

QString ambiguousFileNameMessage(const QString &shownName)
{
    return QStringLiteral("Der Dateiname \"%1\" ist in der Zeichenkodierung des Systems nicht eindeutig "
                          "und könnte eine andere Datei bezeichnen; die Datei wurde nicht angefasst")
        .arg(shownName);
}

QString escapeControlCharacters(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Kept as they are: everything from U+0020 up except DEL and the C1 range 0x80 to 0x9F.
        if (u >= 0x20 && u != 0x7F && (u < 0x80 || u > 0x9F)) {
            shown += c;
        } else if (u == u'\n') {
            shown += QStringLiteral("\\n");
        } else if (u == u'\t') {
            shown += QStringLiteral("\\t");
        } else if (u == u'\r') {
            shown += QStringLiteral("\\r");
        } else {
            // Other control characters appear as uppercase hex with at least two digits: U+001B
            // becomes "\x1B", U+0085 becomes "\x85".
            shown += QStringLiteral("\\x") + QString::number(uint(u), 16).toUpper().rightJustified(2, u'0');
        }
    }
    return shown;
}
