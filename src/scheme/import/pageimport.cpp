#include "pageimport.h"

#include "filename.h"
#include "pagecascade.h"
#include "pageoptions.h"
#include "pagereport.h"
#include "pageresolve.h"
#include "pagesheets.h"
#include "saferead.h"
#include "schemevariants.h"
#include "selectorlist.h"

#include <QFile>

#include <algorithm>
#include <new>

using namespace PageImportPrivate;

namespace {

// The scopes with scrollbar colours of their own, the page's first. A
// scope the scheme could not hold (its list names a pseudo-element the old
// way, ":before") is none.
QStringList scopesWithColours(const Cascade &cascade)
{
    QStringList scopes;
    for (const ScopeRules &rules : cascade.scopes)
        if ((rules.selectors.isEmpty() || readSelectorList(rules.selectors, {}).isValid())
            && resolveColours(tablesOf(cascade, rules).own, cascade.quirks).anyColour)
            scopes << rules.selectors;
    return scopes;
}

// The scope the caller asked for among those of the page, or the error.
const ScopeRules *chosenScope(const Cascade &cascade, const PageScope &scope, const QString &shownName,
                              PageImport &result)
{
    const QStringList &scopes = result.scopes;
    auto listed = [&scopes] {
        QStringList names;
        for (const QString &each : scopes)
            names << (each.isEmpty() ? QStringLiteral("die ganze Seite") : u'"' + shownValue(each) + u'"');
        return names.join(QStringLiteral(", "));
    };
    switch (scope.kind) {
    case PageScope::Page:
        if (!scopes.isEmpty() && !scopes.front().isEmpty()) {
            // Colours for some elements only: name them.
            result.scopeNeeded = true;
            result.error = QStringLiteral("In %1 steht keine Farbe für die Bildlaufleiste der ganzen Seite, nur für "
                                          "Bereiche: %2")
                               .arg(shownName, listed());
            return nullptr;
        }
        return &cascade.page();
    case PageScope::Automatic:
        if (scopes.isEmpty() || scopes.front().isEmpty())
            return &cascade.page();
        if (scopes.size() == 1)
            return cascade.scope(scopes.front());
        result.scopeNeeded = true;
        result.error = QStringLiteral("In %1 haben mehrere Bereiche Farben für die Bildlaufleiste: %2")
                           .arg(shownName, listed());
        return nullptr;
    case PageScope::Selectors:
        break;
    }
    const QString key = scopeKey(scope.selectors);
    if (scope.selectors.trimmed().isEmpty())
        return &cascade.page();
    if (!key.isEmpty() && scopes.contains(key))
        return cascade.scope(key);
    result.scopeNeeded = true;
    result.error = scopes.isEmpty()
        ? QStringLiteral("In %1 steht keine Farbe für die Bildlaufleiste").arg(shownName)
        : QStringLiteral("In %1 hat der Bereich \"%2\" keine Farben für die Bildlaufleiste, nur: %3")
              .arg(shownName, shownValue(scope.selectors), listed());
    return nullptr;
}

// A radius above half the width draws, in the browsers, as the pill that
// half the width gives.
void roundToPill(PageImport &page)
{
    if (!page.radius)
        return;
    const int width = page.width && *page.width >= minimumBarWidth && *page.width <= maximumBarWidth
        ? *page.width
        : defaultBarWidth;
    if (*page.radius <= maximumRadius(width))
        return;
    page.report << QStringLiteral("Rundung: %1px ist mehr als die halbe Breite von %2px, gilt als Pille: %3px")
                       .arg(*page.radius)
                       .arg(width)
                       .arg(maximumRadius(width));
    page.radius = maximumRadius(width);
}

// How the scope's dark rules are switched on, from where they stand.
void readDarkSwitch(const ScopeRules &rules, PageImport &page)
{
    if (!page.dark || !Cascade::hasSelectedScheme(rules))
        return;
    page.darkSelector = rules.darkSelector;
    if (!Cascade::hasDarkScheme(rules)) {
        page.darkSwitch = DarkSwitch::Selector;
        return;
    }
    page.darkSwitch = DarkSwitch::Both;
    if (!rules.lightSelector.isEmpty())
        page.lightSelector = rules.lightSelector;
}

// A condition the scheme cannot hold as its selector (a pseudo-element in
// it) leaves the dark colours to the system setting, and says so.
void keepDarkSwitchValid(PageImport &page)
{
    SchemeOptions options;
    options.darkSwitch = page.darkSwitch;
    options.darkSelector = page.darkSelector;
    options.lightSelector = page.lightSelector;
    const QString fault = optionsFault(options);
    if (fault.isEmpty())
        return;
    page.report << QStringLiteral("Umschaltung der dunklen Variante: %1; sie gilt nach der Einstellung des Systems")
                       .arg(fault);
    page.darkSwitch = DarkSwitch::Media;
    page.darkSelector = defaultDarkSelector();
    page.lightSelector = defaultLightSelector();
}

// The roles the look's rules draw: the flat look has no buttons and no
// bevel.
bool sameOnThePage(const TColorScheme &a, const TColorScheme &b, SchemeLook look)
{
    for (TColorRole role : allColorRoles) {
        if (role == TColorRole::Background
            || (look == SchemeLook::Flat && role != TColorRole::Face && role != TColorRole::Scrollbar))
            continue;
        if (ColorToRGB(a[role]) != ColorToRGB(b[role]))
            return false;
    }
    return true;
}

PageImport importBytes(const QByteArray &bytes, bool isCss, FolderHandle folder, const QString &shownName,
                       const std::atomic<bool> *cancelled, const PageScope &scope)
{
    PageImport result;
    try {
        // Below the root is everything: no linked sheet then.
        if (folder.isRoot())
            folder = FolderHandle();
        PageSheets sheets(std::move(folder), cancelled);
        sheets.addPage(bytes, isCss);
        const Cascade &cascade = sheets.cascade();

        result.scopes = scopesWithColours(cascade);
        const ScopeRules *rules = chosenScope(cascade, scope, shownName, result);
        if (!rules) {
            result.scheme = DefaultScheme;
            return result;
        }
        const ScopeTables tables = tablesOf(cascade, *rules);
        const PageColours light = resolveColours(tables);
        if (!light.anyColour) {
            result.error = QStringLiteral("In %1 steht keine Farbe für die Bildlaufleiste").arg(shownName);
            // Digits without "#" are the one colour a standards page drops
            // that its author meant: say why.
            for (const RoleOutcome &outcome : light.roles)
                if (outcome.hashless) {
                    result.error += QStringLiteral("; \"%1\" ohne # ist eine Farbe nur in einer Seite ohne "
                                                   "Doctype (Quirks-Modus)")
                                        .arg(shownValue(outcome.text));
                    break;
                }
            return result;
        }
        result.scope = rules->selectors;
        result.scheme = light.scheme;
        result.report = sheets.skipped() + colourReport(light, !sheets.skipped().isEmpty());
        if (cascade.declarationsLeftOut)
            result.report << QStringLiteral("Die Seite hat mehr Regeln für Bereiche und Variablen, als gelesen "
                                            "werden; die weiteren sind nicht gelesen");
        if (cascade.scopesLeftOut)
            result.report << QStringLiteral("Mehr als %1 Bereiche: die weiteren sind nicht gelesen")
                                 .arg(Cascade::maxPageScopes);
        result.dark = darkScheme(tables);
        readDarkSwitch(*rules, result);
        keepDarkSwitchValid(result);
        result.moreContrast = rules->moreContrast;
        readPageOptions(tables.light, result);
        // scrollbar-gutter is not inherited: a scope's is its own.
        if (tables.below && !tables.own[Gutter].set)
            result.gutter.reset();
        roundToPill(result);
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

QString scopeCaption(const QString &scope)
{
    return scope.isEmpty() ? QStringLiteral("Die ganze Seite") : shownValue(scope);
}

PageImport importPageText(const QByteArray &bytes, bool isCss, const QString &shownName, const PageScope &scope)
{
    return importBytes(bytes, isCss, FolderHandle(), shownName, nullptr, scope);
}

PageImport importPage(const QString &fileName, const std::atomic<bool> *cancelled, const PageScope &scope)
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
                       cancelled, scope);
}

SchemeDocument importedDocument(const PageImport &page, const QString &fileName)
{
    SchemeDocument document;
    document.colors = page.scheme;
    SchemeOptions &options = document.options;
    options.scope = page.scope;
    if (page.look)
        options.look = *page.look;
    if (page.dark) {
        // The colours the automatic variant makes are that variant; others
        // are a scheme of their own.
        if (sameOnThePage(*page.dark, automaticDarkScheme(page.scheme), options.look)) {
            options.dark.kind = DarkVariant::Automatic;
        } else {
            options.dark.kind = DarkVariant::FromFile;
            options.dark.fileName = fileName;
            options.dark.colors = *page.dark;
        }
        options.darkSwitch = page.darkSwitch;
        if (page.darkSwitch != DarkSwitch::Media)
            options.darkSelector = page.darkSelector;
        if (page.darkSwitch == DarkSwitch::Both)
            options.lightSelector = page.lightSelector;
        if (!optionsFault(options).isEmpty()) {
            options.darkSwitch = DarkSwitch::Media;
            options.darkSelector = defaultDarkSelector();
            options.lightSelector = defaultLightSelector();
        }
    }
    // The flat look always writes the thumb's colours under the pointer and
    // while pressed; the automatic ones are no choice.
    const bool flat = options.look == SchemeLook::Flat;
    if (page.thumbHover)
        options.hover = flat && ColorToRGB(*page.thumbHover) == ColorToRGB(automaticHover(page.scheme))
            ? ColorChoice::derived()
            : ColorChoice::chosen(*page.thumbHover);
    if (page.thumbActive)
        options.active = flat && ColorToRGB(*page.thumbActive) == ColorToRGB(automaticActive(page.scheme))
            ? ColorChoice::derived()
            : ColorChoice::chosen(*page.thumbActive);
    // The width first: the radius's range depends on it. A value out of its
    // range leaves the default rather than the nearest bound, as a scheme
    // file's option does.
    if (page.width) {
        options.width = *page.width;
        if (!optionsFault(options).isEmpty())
            options.width = defaultBarWidth;
    }
    if (page.radius) {
        // Over half the width is the pill that half the width gives.
        options.radius = std::min(*page.radius, maximumRadius(options.width));
        if (!optionsFault(options).isEmpty())
            options.radius = 0;
    }
    if (page.gap && options.look == SchemeLook::Flat) {
        options.gap = *page.gap;
        if (!optionsFault(options).isEmpty())
            options.gap = 0;
    }
    if (page.height && *page.height != options.width) {
        options.height = *page.height;
        if (!optionsFault(options).isEmpty())
            options.height.reset();
    }
    if (page.gutter)
        options.gutter = *page.gutter;
    options.vars = page.vars;
    if (page.moreContrast)
        options.moreContrast = MoreContrast::Automatic;
    return document;
}
