#include "pagesheets.h"

#include "filename.h"
#include "htmlstyles.h"
#include "saferead.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace PageImportPrivate {

namespace {

constexpr int maxLinkedSheets = 32;
constexpr int maxImportDepth = 4;

} // namespace

QString quoted(const QString &name)
{
    return u'"' + escapeControlCharacters(name) + u'"';
}

void PageSheets::addPage(const QByteArray &bytes, bool isCss)
{
    if (isCss) {
        addSheetText(decodeCssBytes(bytes), m_folder, 0);
        return;
    }
    for (const HtmlStyleSource &source : htmlStyleSources(bytes)) {
        switch (source.kind) {
        case HtmlStyleSource::StyleElement: addSheetText(source.text, m_folder, 0); break;
        case HtmlStyleSource::LinkedSheet: addLinked(source.text, m_folder, 0); break;
        case HtmlStyleSource::StyleAttribute: m_cascade.addAttribute(parseCssDeclarations(source.text)); break;
        }
    }
}

void PageSheets::addSheetText(const QString &css, const QString &sheetFolder, int depth)
{
    const CssStyleSheet sheet = parseCssStyleSheet(css);
    // Imported sheets come first in the cascade, where the @import stands.
    for (const QString &address : sheet.imports)
        addLinked(address, sheetFolder, depth + 1);
    for (const CssStyleRule &rule : sheet.rules)
        m_cascade.addRule(rule);
}

void PageSheets::addLinked(const QString &address, const QString &from, int depth)
{
    const QString href = address.trimmed();
    if (href.isEmpty())
        return;
    if (m_folder.isEmpty() || depth > maxImportDepth || m_linked >= maxLinkedSheets) {
        skip(href, m_folder.isEmpty() ? QStringLiteral("die Seite kam ohne Ordner")
                                      : QStringLiteral("zu viele Stilvorlagen"));
        return;
    }
    const QString file = localFile(href, from);
    if (file.isEmpty()) {
        skip(href, QStringLiteral("nur Dateien im Ordner der Seite oder darunter werden gelesen"));
        return;
    }
    if (m_visited.contains(file))
        return;
    m_visited.insert(file);
    ++m_linked;
    const ReadResult read = readWholeFile(file);
    if (!read) {
        skip(href, readFaultText(read));
        return;
    }
    addSheetText(decodeCssBytes(read.bytes), QFileInfo(file).absolutePath(), depth);
}

void PageSheets::skip(const QString &href, const QString &why)
{
    m_skipped << QStringLiteral("Stilvorlage %1 übersprungen: %2").arg(u'"' + shownValue(href) + u'"', why);
}

// The file a relative address names, when it lies in the page's folder or
// below it, through links too; empty otherwise.
QString PageSheets::localFile(const QString &href, const QString &from) const
{
    QString path = href;
    const qsizetype end = path.indexOf(QRegularExpression(QStringLiteral("[?#]")));
    const qsizetype colon = path.indexOf(u':');
    const qsizetype slash = path.indexOf(u'/');
    if (colon >= 0 && (slash < 0 || colon < slash) && (end < 0 || colon < end))
        return {}; // a scheme: http:, file:, data:, …
    if (end >= 0)
        path.truncate(end);
    path = QUrl::fromPercentEncoding(path.toUtf8());
    if (path.isEmpty() || path.startsWith(u'/') || path.contains(u'\\') || path.contains(QChar(0)))
        return {};
    const QString joined = QDir::cleanPath(from + u'/' + path);
    if (!joined.startsWith(m_folder + u'/') || !survivesFileNameEncoding(joined))
        return {};
    const QString canonical = QFileInfo(joined).canonicalFilePath();
    if (canonical.isEmpty())
        return joined; // missing: reading says so
    return canonical.startsWith(m_folder + u'/') ? canonical : QString();
}

} // namespace PageImportPrivate
