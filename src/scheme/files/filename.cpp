/*
 * Checks and shows file names as they pass between text and the system's bytes. The tests compare
 * a name with its encode-and-decode round trip and look for U+FFFD, and the throwing check builds
 * its message from the escaped name. The display helpers turn text or raw bytes into printable
 * forms. fullFileName makes a byte path absolute from the working folder and folds "." and ".." as
 * text, without touching the disk.
 */
#include "filename.h"

#include "kolbrinerrors.h"

#include <QFile>
#include <QList>

#include <cerrno>

#include <unistd.h>

bool survivesFileNameEncoding(const QString &fileName)
{
    // Equality holds only when the text comes back unchanged; any character the encoding cannot
    // carry breaks it.
    return QFile::decodeName(QFile::encodeName(fileName)) == fileName;
}

bool isUnambiguousFileName(const QString &fileName)
{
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
        if ((u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069)) {
            shown += QStringLiteral("\\u") + QString::number(uint(u), 16).toUpper();
        } else if (u >= 0x20 && u != 0x7F && (u < 0x80 || u > 0x9F)) {
            shown += c;
        } else if (u == u'\n') {
            shown += QStringLiteral("\\n");
        } else if (u == u'\t') {
            shown += QStringLiteral("\\t");
        } else if (u == u'\r') {
            shown += QStringLiteral("\\r");
        } else {
            // Remaining controls get at least two hex digits: ESC becomes \x1B, and 0x85 becomes
            // \x85.
            shown += QStringLiteral("\\x") + QString::number(uint(u), 16).toUpper().rightJustified(2, u'0');
        }
    }
    return shown;
}

QString shownValue(const QString &text)
{
    if (text.size() <= shownValueLength)
        return escapeControlCharacters(text);
    qsizetype cut = shownValueLength;
    // A high surrogate at index 59 would be split from its partner, so the cut moves back one; the
    // count in the suffix is in UTF-16 code units.
    if (text.at(cut - 1).isHighSurrogate())
        --cut; // never half a character
    return escapeControlCharacters(text.left(cut)) + QStringLiteral("\u2026 (%1 Zeichen)").arg(text.size());
}

QString shownFileName(const QByteArray &raw)
{
    QString shown;
    for (qsizetype i = 0; i < raw.size();) {
        qsizetype length = 1;
        // Takes the shortest run of 1 to 4 bytes that decodes and re-encodes to itself, and counts
        // U+FFFD only when it is literally EF BF BD. For "\xE9.kwm" no run fits, so length ends at
        // 5.
        for (; length <= 4 && i + length <= raw.size(); ++length) {
            const QByteArray piece = raw.mid(i, length);
            const QString decoded = QString::fromUtf8(piece);
            if (decoded.toUtf8() == piece
                && (!decoded.contains(QChar::ReplacementCharacter) || piece == "\xEF\xBF\xBD"))
                break;
        }
        // length past 4, or past the end, means no run fitted: one byte is escaped and the scan
        // moves on by one.
        if (length <= 4 && i + length <= raw.size()) {
            shown += QString::fromUtf8(raw.mid(i, length));
            i += length;
        } else {
            shown += QStringLiteral("\\x") + QString::number(uchar(raw.at(i)), 16).toUpper().rightJustified(2, u'0');
            ++i;
        }
    }
    return shown;
}

QByteArray fullFileName(const QByteArray &native)
{
    QByteArray path = native;
    if (!path.startsWith('/')) {
        // The working folder as bytes: it need not be valid UTF-8.
        QByteArray folder(4096, '\0');
        // getcwd fails with ERANGE while the buffer is too small, so the buffer doubles from 4096
        // bytes; any other failure hands back the name unchanged and still relative.
        while (!::getcwd(folder.data(), size_t(folder.size()))) {
            if (errno != ERANGE)
                return native;
            folder.resize(folder.size() * 2);
        }
        folder.truncate(qstrlen(folder.constData()));
        path = folder + '/' + path;
    }
    QList<QByteArray> parts;
    for (const QByteArray &part : path.split('/')) {
        // Empty parts come from the leading slash and from doubled slashes. A ".." at the root is
        // dropped, so "/x/./y/../z" gives "/x/z" and "/../a" gives "/a".
        if (part.isEmpty() || part == ".")
            continue;
        if (part == "..") {
            if (!parts.isEmpty())
                parts.removeLast();
            continue;
        }
        parts.append(part);
    }
    // When every part folds away, the join is empty and the result is "/".
    return '/' + parts.join('/');
}
