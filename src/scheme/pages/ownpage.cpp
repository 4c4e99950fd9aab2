/*
 * Builds a copy of an author's page with a <base> spliced in first in its head and the scheme's
 * demo rules last there, and reads the page file it starts from. ownPageCopy rejects encodings and
 * bytes it cannot splice into and finds the head's places. It then works out the base address and
 * encodes the rules in the page's encoding with the page's line ends. It splices both in and
 * checks that the copy's head still ends with the new style. readOwnPageCopy reads the file
 * through a handle on its folder and turns a lack of memory into a KolbrinError.
 */
#include "ownpage.h"

#include "demopage.h"
#include "filename.h"
#include "headplaces.h"
#include "kolbrinerrors.h"
#include "pageencoding.h"
#include "pagesplice.h"
#include "saferead.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <new>

namespace {

QString quoted(const QString &name)
{
    // Control characters are escaped, so a name cannot break the message's line.
    return u'"' + escapeControlCharacters(name) + u'"';
}

QByteArray attributeText(QByteArray url)
{
    // '&' is replaced first; otherwise the '&' of the entities added after it would be escaped
    // again. Example: a"b&c becomes a&quot;b&amp;c.
    return url.replace('&', "&amp;").replace('"', "&quot;").replace('<', "&lt;").replace('>', "&gt;");
}

// The address the copy's base names; empty where the page's own serves.
QByteArray baseAddress(const HeadPlaces &places, const QByteArray &encoding, const QUrl &folder)
{
    if (!places.baseHref)
        return folder.toEncoded();
    // The href is the page's raw bytes, so it is decoded from the page's encoding before its value
    // is read.
    QStringDecoder decoder(encoding.constData());
    const QByteArray value = attributeValue(QString(decoder.decode(*places.baseHref)).toUtf8()).trimmed();
    const QUrl own = QUrl::fromEncoded(value);
    // An absolute base is kept, and none is inserted: the empty result.
    if (!own.isRelative())
        return QByteArray();
    return folder.resolved(QUrl(QString::fromUtf8(value))).toEncoded();
}

} // namespace

QByteArray ownPageCopy(const QByteArray &page, const QString &shownName, const QUrl &folder,
                       const SchemeDocument &document)
{
    const QString name = quoted(shownName);
    const auto noHtml = [&name](const QString &why) {
        return KolbrinError(QStringLiteral("Die Seite %1 ist keine HTML-Seite: %2").arg(name, why));
    };
    const QByteArray encoding = pageEncodingName(page);
    // Checked before any byte is inserted: ASCII bytes spliced into, say, UTF-16 would not read as
    // text.
    if (!isSpliceableEncoding(encoding))
        throw KolbrinError(
            QStringLiteral("Die Seite %1 ist in %2 geschrieben. Regeln lassen sich nur in Seiten einf\u00FCgen, "
                           "deren Kodierung jedes ASCII-Zeichen als ein Byte schreibt, etwa UTF-8, "
                           "Windows-1252, ISO-8859-1 bis -15, EUC-KR, GBK, Big5 oder Shift_JIS")
                .arg(name, QString::fromLatin1(encoding)));
    // A NUL byte marks the file as something other than text.
    if (page.contains('\0'))
        throw noHtml(QStringLiteral("Sie enth\u00E4lt Nullbytes wie ein Bild oder ein Programm"));
    // The fault is read only where no places came back. TooDeep has its own message; every other
    // fault counts as no element at all.
    HeadFault fault = HeadFault::NoElement;
    const std::optional<HeadPlaces> places = findHeadPlaces(page, &fault);
    if (!places && fault == HeadFault::TooDeep)
        throw KolbrinError(QStringLiteral("Der Kopf (head) der Seite %1 verschachtelt Elemente tiefer als %2 Ebenen; "
                                          "so tief liest das Programm keine Seite")
                               .arg(name)
                               .arg(maximumOpenTags));
    if (!places)
        throw noHtml(QStringLiteral("Sie enth\u00E4lt kein einziges HTML-Element"));

    const QByteArray address = baseAddress(*places, encoding, folder);
    const QByteArray base = address.isEmpty() ? QByteArray()
                                              : "<base href=\"" + attributeText(address) + "\" />";
    // A single CRLF anywhere makes the inserted text use CRLF; the rules, formatted with LF, are
    // converted to match.
    const QByteArray lineEnd = page.contains("\r\n") ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
    QString missing;
    // Indented by 2, and on failure `missing` names the first character the encoding lacks.
    const std::optional<QByteArray> rules =
        encodeForPage(demoStyleRules(document, 2).replace(u'\n', QString::fromLatin1(lineEnd)), encoding, &missing);
    if (!rules)
        throw KolbrinError(QStringLiteral("Die Regeln des Schemas enthalten das Zeichen \u201E%1\u201C, das die "
                                          "Kodierung %2 der Seite %3 nicht kennt. Erlaubt sind dort nur "
                                          "Zeichen dieser Kodierung, etwa im Bereich")
                               .arg(escapeControlCharacters(missing), QString::fromLatin1(encoding), name));
    const QByteArray style = "<style>" + lineEnd + *rules + lineEnd + "</style>";

    QList<ByteEdit> edits;
    // The base goes in only where the page's own does not serve. Both edits are placed at offsets
    // of the original page.
    if (!base.isEmpty())
        edits.append({places->first, places->first, base});
    edits.append({places->last, places->last, style});
    const std::optional<QByteArray> copy = spliceBytes(page, edits);
    // The check looks for the style at last, shifted by the base's length: with first 120, last
    // 300 and a 40-byte base, at 340. -1 tells it no base was inserted.
    if (!copy
        || !headEndsWithStyleAt(*copy, places->last + base.size(), base.isEmpty() ? -1 : places->first))
        throw KolbrinError(QStringLiteral("In die Seite %1 lassen sich die Regeln nicht so einf\u00FCgen, dass sie "
                                          "als letzte Stilregeln in ihrem Kopf (head) stehen: Er endet nicht, "
                                          "bevor die Seite endet, etwa weil ein <title> oder <script> nicht "
                                          "geschlossen ist")
                               .arg(name));
    return *copy;
}

QByteArray readOwnPageCopy(const QString &fileName, const SchemeDocument &document)
{
    if (!survivesFileNameEncoding(fileName))
        throw EFileNameError(ambiguousFileNameMessage(escapeControlCharacters(fileName)));
    // Split at the last slash: "a/b.html" gives folder "a"; "b.html" gives "."; "/b.html" gives
    // "/".
    const QByteArray native = QFile::encodeName(fileName);
    const qsizetype slash = native.lastIndexOf('/');
    const QByteArray baseName = native.mid(slash + 1);
    FolderHandle folder(slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : native.left(slash));
    // Read through the folder handle where it opened and a name remains; else by the whole path,
    // e.g. for a name ending in a slash.
    const ReadResult read =
        folder.isOpen() && !baseName.isEmpty() ? readFileIn(folder, baseName) : readWholeFile(fileName);
    if (!read)
        throw KolbrinError(QStringLiteral("Die Seite %1 %2").arg(quoted(fileName), readFaultText(read)));
    // The trailing slash keeps relative addresses resolved inside the folder rather than beside
    // it.
    const QUrl folderUrl = QUrl::fromLocalFile(QFileInfo(fileName).absolutePath() + u'/');
    // Only building the copy is covered; a failed read has already thrown above.
    try {
        return ownPageCopy(read.bytes, fileName, folderUrl, document);
    } catch (const std::bad_alloc &) {
        throw KolbrinError(QStringLiteral("F\u00FCr die Seite %1 reicht der Arbeitsspeicher nicht").arg(quoted(fileName)));
    }
}

QString ownPageCopyName(const QString &fileName)
{
    // The extension is matched without regard to case.
    const bool xhtml = fileName.endsWith(u".xhtml", Qt::CaseInsensitive) || fileName.endsWith(u".xht", Qt::CaseInsensitive);
    return xhtml ? QStringLiteral("eigene-seite.xhtml") : QStringLiteral("eigene-seite.html");
}
