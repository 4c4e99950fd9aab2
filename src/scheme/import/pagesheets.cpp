#include "pagesheets.h"

#include "filename.h"
#include "htmlencoding.h"
#include "htmlstyles.h"

#include <QRegularExpression>

#include <utility>

namespace PageImportPrivate {

namespace {

constexpr int maxLinkedSheets = 32;
constexpr int maxImportDepth = 4;

// `path` with "." and ".." taken away, as a path below the folder; null
// where ".." would climb above it.
QByteArray cleanBelow(const QByteArray &path)
{
    QList<QByteArray> parts;
    for (const QByteArray &part : path.split('/')) {
        if (part.isEmpty() || part == ".")
            continue;
        if (part == "..") {
            if (parts.isEmpty())
                return {};
            parts.removeLast();
            continue;
        }
        parts << part;
    }
    return parts.join('/');
}

QByteArray folderOf(const QByteArray &relative)
{
    const qsizetype slash = relative.lastIndexOf('/');
    return slash < 0 ? QByteArray("") : relative.left(slash);
}

bool hasLoneSurrogate(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return true;
    }
    return false;
}

} // namespace

QString quoted(const QString &name)
{
    return u'"' + escapeControlCharacters(name) + u'"';
}

// One sheet as the reader hands it over: its @import addresses read in
// their place, its rules into the cascade.
class PageSheets::SheetReceiver : public CssReceiver
{
public:
    SheetReceiver(PageSheets &sheets, QByteArray from, int depth)
        : m_sheets(sheets), m_from(std::move(from)), m_depth(depth)
    {
    }

    void import(const QString &address) override { m_sheets.addLinked(address, m_from, m_depth + 1); }
    void ruleStarts(const CssRuleMedia &media) override
    {
        m_sheets.checkCancelled();
        m_sheets.m_cascade.startRule(media);
    }
    void selector(const CssComponents &selector) override { m_sheets.m_cascade.addSelector(selector); }
    void ruleDropped() override {}
    void blockStarts() override {}
    void declaration(CssDeclaration &&declaration) override
    {
        if (m_attribute)
            m_sheets.m_cascade.addAttribute(declaration);
        else
            m_sheets.m_cascade.addDeclaration(declaration);
    }
    void ruleEnds() override {}

    bool m_attribute = false;

private:
    PageSheets &m_sheets;
    QByteArray m_from;
    int m_depth;
};

PageSheets::PageSheets(FolderHandle folder, const std::atomic<bool> *cancelled)
    : m_folder(std::move(folder)), m_cancelled(cancelled)
{
}

void PageSheets::checkCancelled() const
{
    if (m_cancelled && m_cancelled->load(std::memory_order_relaxed))
        throw ImportCancelled();
}

void PageSheets::addPage(const QByteArray &bytes, bool isCss)
{
    checkCancelled();
    if (isCss) {
        // A sheet on its own has no doctype, as the old pages had none.
        m_cascade.quirks = true;
        addSheetText(decodeCssBytes(bytes), "", 0);
        return;
    }
    m_pageEncoding = declaredPageEncoding(bytes);
    readHtmlStyleSources(bytes, [this](HtmlStyleSource &&source) {
        checkCancelled();
        switch (source.kind) {
        case HtmlStyleSource::StyleElement: addSheetText(source.text, "", 0); break;
        case HtmlStyleSource::LinkedSheet: addLinked(source.text, "", 0); break;
        case HtmlStyleSource::QuirksMode: m_cascade.quirks = true; break;
        case HtmlStyleSource::StyleAttribute: {
            SheetReceiver receiver(*this, "", 0);
            receiver.m_attribute = true;
            readCssDeclarations(source.text, receiver);
            break;
        }
        }
    });
}

void PageSheets::addSheetText(const QString &css, const QByteArray &from, int depth)
{
    // Imported sheets come first in the cascade, where the @import stands.
    SheetReceiver receiver(*this, from, depth);
    readCssStyleSheet(css, receiver);
}

void PageSheets::addLinked(const QString &address, const QByteArray &from, int depth)
{
    const QString href = address.trimmed();
    if (href.isEmpty())
        return;
    // A page may name one sheet many times; only the first time counts.
    if (m_addresses.contains({from, href}))
        return;
    m_addresses.insert({from, href});
    checkCancelled();
    if (!m_folder.isOpen() || depth > maxImportDepth || m_linked >= maxLinkedSheets) {
        skip(href, !m_folder.isOpen() ? QStringLiteral("die Seite kam ohne Ordner")
                                      : QStringLiteral("zu viele Stilvorlagen"));
        return;
    }
    const QString outside = QStringLiteral("nur Dateien im Ordner der Seite oder darunter werden gelesen");
    const QByteArray file = localFile(href, from);
    if (file.isEmpty()) {
        skip(href, outside);
        return;
    }
    FileBeneath opened = openFileBeneath(m_folder, file);
    if (opened.outside) {
        skip(href, outside);
        return;
    }
    if (opened.isOpen()) {
        if (m_visited.contains({opened.device, opened.inode}))
            return;
        m_visited.insert({opened.device, opened.inode});
    }
    ++m_linked;
    const ReadResult read = opened.readAll();
    if (!read) {
        skip(href, readFaultText(read));
        return;
    }
    addSheetText(decodeLinkedCssBytes(read.bytes, m_pageEncoding), folderOf(file), depth);
}

void PageSheets::skip(const QString &href, const QString &why)
{
    m_skipped << QStringLiteral("Stilvorlage %1 übersprungen: %2").arg(u'"' + shownValue(href) + u'"', why);
}

// The file a relative address names, as a path below the page's folder in
// the system's bytes; empty where it is no such address. Percent escapes
// stand for bytes, as in a file URL.
QByteArray PageSheets::localFile(const QString &href, const QByteArray &from) const
{
    QString path = href;
    static const QRegularExpression queryOrFragment(QStringLiteral("[?#]"));
    const qsizetype end = path.indexOf(queryOrFragment);
    const qsizetype colon = path.indexOf(u':');
    const qsizetype slash = path.indexOf(u'/');
    if (colon >= 0 && (slash < 0 || colon < slash) && (end < 0 || colon < end))
        return {}; // a scheme: http:, file:, data:, …
    if (end >= 0)
        path.truncate(end);
    // U+FFFD and lone surrogates stand for bytes that were lost on the way
    // from the page: no name to look for.
    if (path.contains(QChar::ReplacementCharacter) || hasLoneSurrogate(path))
        return {};
    const QByteArray bytes = QByteArray::fromPercentEncoding(path.toUtf8());
    if (bytes.isEmpty() || bytes.startsWith('/') || bytes.contains('\\') || bytes.contains('\0'))
        return {};
    return cleanBelow(from + '/' + bytes);
}

} // namespace PageImportPrivate
