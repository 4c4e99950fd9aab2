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

#include <gumbo.h>

#include <new>

namespace {

QString quoted(const QString &name)
{
    return u'"' + escapeControlCharacters(name) + u'"';
}

QByteArray attributeText(QByteArray url)
{
    return url.replace('&', "&amp;").replace('"', "&quot;").replace('<', "&lt;").replace('>', "&gt;");
}

// The address the copy's base names; empty where the page's own serves.
QByteArray baseAddress(const HeadPlaces &places, const QByteArray &encoding, const QUrl &folder)
{
    if (!places.baseHref)
        return folder.toEncoded();
    QStringDecoder decoder(encoding.constData());
    const QByteArray value = attributeValue(QString(decoder.decode(*places.baseHref)).toUtf8()).trimmed();
    const QUrl own = QUrl::fromEncoded(value);
    if (!own.isRelative())
        return QByteArray();
    return folder.resolved(QUrl(QString::fromUtf8(value))).toEncoded();
}

struct Inserted {
    qsizetype base = -1; // where the base element starts in the copy, if one was put in
    qsizetype style = 0; // where the style element starts in the copy
};

// Whether the copy's tree has the rules where they are meant to be: the
// style element last among head's styles, and the base the first one with
// an href. A page whose head is cut off (a <title> or <script> never
// closed) would take them as text.
bool landedInHead(const QByteArray &copy, const Inserted &inserted)
{
    const QByteArray bytes = bytesForParser(copy);
    GumboOutput *output = gumbo_parse_with_options(&kGumboDefaultOptions, bytes.constData(), size_t(bytes.size()));
    const auto find = [](const GumboVector &children, GumboTag tag) -> const GumboNode * {
        for (unsigned i = 0; i < children.length; ++i) {
            const auto *child = static_cast<const GumboNode *>(children.data[i]);
            if (child->type == GUMBO_NODE_ELEMENT && child->v.element.tag == tag)
                return child;
        }
        return nullptr;
    };
    const GumboNode *html = find(output->document->v.document.children, GUMBO_TAG_HTML);
    const GumboNode *head = html ? find(html->v.element.children, GUMBO_TAG_HEAD) : nullptr;
    bool styleLast = false;
    bool baseFirst = inserted.base < 0;
    bool baseSeen = false;
    if (head) {
        const GumboVector &children = head->v.element.children;
        for (unsigned i = 0; i < children.length; ++i) {
            const auto *child = static_cast<const GumboNode *>(children.data[i]);
            if (child->type != GUMBO_NODE_ELEMENT || child->v.element.original_tag.length == 0)
                continue;
            const GumboElement &element = child->v.element;
            const qsizetype at = qsizetype(element.start_pos.offset);
            if (element.tag == GUMBO_TAG_STYLE || element.tag == GUMBO_TAG_LINK)
                styleLast = element.tag == GUMBO_TAG_STYLE && at == inserted.style;
            if (element.tag == GUMBO_TAG_BASE && !baseSeen) {
                baseSeen = true;
                baseFirst = baseFirst || at == inserted.base;
            }
        }
    }
    gumbo_destroy_output(&kGumboDefaultOptions, output);
    return styleLast && baseFirst;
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
    if (!isSpliceableEncoding(encoding))
        throw KolbrinError(
            QStringLiteral("Die Seite %1 ist in %2 geschrieben. Regeln lassen sich nur in Seiten einf\u00FCgen, "
                           "deren Kodierung jedes ASCII-Zeichen als ein Byte schreibt, etwa UTF-8, "
                           "Windows-1252, ISO-8859-1 bis -15, EUC-KR, GBK, Big5 oder Shift_JIS")
                .arg(name, QString::fromLatin1(encoding)));
    if (page.contains('\0'))
        throw noHtml(QStringLiteral("Sie enth\u00E4lt Nullbytes wie ein Bild oder ein Programm"));
    const std::optional<HeadPlaces> places = findHeadPlaces(page);
    if (!places)
        throw noHtml(QStringLiteral("Sie enth\u00E4lt kein einziges HTML-Element"));

    const QByteArray address = baseAddress(*places, encoding, folder);
    const QByteArray base = address.isEmpty() ? QByteArray()
                                              : "<base href=\"" + attributeText(address) + "\" />";
    const QByteArray lineEnd = page.contains("\r\n") ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
    QString missing;
    const std::optional<QByteArray> rules =
        encodeForPage(demoStyleRules(document, 2).replace(u'\n', QString::fromLatin1(lineEnd)), encoding, &missing);
    if (!rules)
        throw KolbrinError(QStringLiteral("Die Regeln des Schemas enthalten das Zeichen \u201E%1\u201C, das die "
                                          "Kodierung %2 der Seite %3 nicht kennt. Erlaubt sind dort nur "
                                          "Zeichen dieser Kodierung, etwa im Bereich")
                               .arg(escapeControlCharacters(missing), QString::fromLatin1(encoding), name));
    const QByteArray style = "<style>" + lineEnd + *rules + lineEnd + "</style>";

    Inserted inserted;
    QList<ByteEdit> edits;
    if (!base.isEmpty()) {
        edits.append({places->first, places->first, base});
        inserted.base = places->first;
    }
    edits.append({places->last, places->last, style});
    inserted.style = places->last + base.size();
    const std::optional<QByteArray> copy = spliceBytes(page, edits);
    if (!copy || !landedInHead(*copy, inserted))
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
    const QByteArray native = QFile::encodeName(fileName);
    const qsizetype slash = native.lastIndexOf('/');
    const QByteArray baseName = native.mid(slash + 1);
    FolderHandle folder(slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : native.left(slash));
    const ReadResult read =
        folder.isOpen() && !baseName.isEmpty() ? readFileIn(folder, baseName) : readWholeFile(fileName);
    if (!read)
        throw KolbrinError(QStringLiteral("Die Seite %1 %2").arg(quoted(fileName), readFaultText(read)));
    const QUrl folderUrl = QUrl::fromLocalFile(QFileInfo(fileName).absolutePath() + u'/');
    try {
        return ownPageCopy(read.bytes, fileName, folderUrl, document);
    } catch (const std::bad_alloc &) {
        throw KolbrinError(QStringLiteral("F\u00FCr die Seite %1 reicht der Arbeitsspeicher nicht").arg(quoted(fileName)));
    }
}

QString ownPageCopyName(const QString &fileName)
{
    const bool xhtml = fileName.endsWith(u".xhtml", Qt::CaseInsensitive) || fileName.endsWith(u".xht", Qt::CaseInsensitive);
    return xhtml ? QStringLiteral("eigene-seite.xhtml") : QStringLiteral("eigene-seite.html");
}
