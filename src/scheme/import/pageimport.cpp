#include "pageimport.h"

#include "filename.h"
#include "pagecascade.h"
#include "pageoptions.h"
#include "pagereport.h"
#include "pageresolve.h"
#include "pagesheets.h"
#include "saferead.h"

#include <QFile>

#include <new>

using namespace PageImportPrivate;

namespace {

PageImport importBytes(const QByteArray &bytes, bool isCss, FolderHandle folder, const QString &shownName,
                       const std::atomic<bool> *cancelled)
{
    PageImport result;
    try {
        // Below the root is everything: no linked sheet then.
        if (folder.isRoot())
            folder = FolderHandle();
        PageSheets sheets(std::move(folder), cancelled);
        sheets.addPage(bytes, isCss);
        const Cascade &cascade = sheets.cascade();

        const PageColours light = resolveColours(cascade.light);
        if (!light.anyColour) {
            result.error = QStringLiteral("In %1 steht keine Farbe für die Bildlaufleiste").arg(shownName);
            return result;
        }
        result.scheme = light.scheme;
        result.report = sheets.skipped() + colourReport(light, !sheets.skipped().isEmpty());
        result.dark = darkScheme(cascade);
        readPageOptions(cascade.light, result);
    } catch (const std::bad_alloc &) {
        result = PageImport();
        result.error = QStringLiteral("Für die Seite %1 reicht der Arbeitsspeicher nicht").arg(shownName);
    } catch (const ImportCancelled &) {
        result = PageImport();
        result.error = QStringLiteral("Das Lesen der Seite %1 ist abgebrochen").arg(shownName);
    }
    return result;
}

} // namespace

PageImport importPageText(const QByteArray &bytes, bool isCss, const QString &shownName)
{
    return importBytes(bytes, isCss, FolderHandle(), shownName, nullptr);
}

PageImport importPage(const QString &fileName, const std::atomic<bool> *cancelled)
{
    PageImport result;
    if (!survivesFileNameEncoding(fileName)) {
        result.error = ambiguousFileNameMessage(escapeControlCharacters(fileName));
        return result;
    }
    const QString name = quoted(fileName);
    // The page's folder is opened once, and both the page and its linked
    // sheets are read beneath that descriptor: a folder swapped for another
    // under the same name meanwhile cannot supply sheets to a page that is
    // not its own. The name is split as the kernel would walk it, so that
    // the page read is the one that opening the name itself would read.
    const QByteArray native = QFile::encodeName(fileName);
    const qsizetype slash = native.lastIndexOf('/');
    const QByteArray base = native.mid(slash + 1);
    FolderHandle folder(slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : native.left(slash));
    // A name ending in '/' names a folder or nothing; where the folder
    // cannot be opened the read tells why, and no sheet is looked for.
    if (base.isEmpty() || !folder.isOpen())
        folder = FolderHandle();
    const ReadResult read = folder.isOpen() ? readFileIn(folder, base) : readWholeFile(fileName);
    if (!read) {
        result.error = QStringLiteral("Die Seite %1 %2").arg(name, readFaultText(read));
        return result;
    }
    return importBytes(read.bytes, fileName.endsWith(u".css", Qt::CaseInsensitive), std::move(folder), name,
                       cancelled);
}

SchemeDocument importedDocument(const PageImport &page, const QString &fileName)
{
    SchemeDocument document;
    document.colors = page.scheme;
    SchemeOptions &options = document.options;
    if (page.dark) {
        options.dark.kind = DarkVariant::FromFile;
        options.dark.fileName = fileName;
        options.dark.colors = *page.dark;
    }
    if (page.thumbHover)
        options.hover = ColorChoice::chosen(*page.thumbHover);
    if (page.thumbActive)
        options.active = ColorChoice::chosen(*page.thumbActive);
    // The width first: the radius's range depends on it. A value out of its
    // range leaves the default rather than the nearest bound, as a scheme
    // file's option does.
    if (page.width) {
        options.width = *page.width;
        if (!optionsFault(options).isEmpty())
            options.width = defaultBarWidth;
    }
    if (page.radius) {
        options.radius = *page.radius;
        if (!optionsFault(options).isEmpty())
            options.radius = 0;
    }
    if (page.look)
        options.look = *page.look;
    if (page.gap && options.look == SchemeLook::Flat) {
        options.gap = *page.gap;
        if (!optionsFault(options).isEmpty())
            options.gap = 0;
    }
    return document;
}
