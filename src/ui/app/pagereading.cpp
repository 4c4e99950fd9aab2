#include "pagereading.h"

#include "dialoghost.h"
#include "filename.h"
#include "kolbrinerrors.h"
#include "pageimport.h"

#include <QDir>

#include <atomic>
#include <optional>
#include <utility>

namespace {

// The import on a thread of its own, with the busy dialog's Abbrechen; false
// when it was cancelled.
bool importWhileBusy(DialogHost &dialogs, const QString &fileName, const PageScope &scope, PageImport &imported)
{
    std::atomic<bool> cancelled{false};
    dialogs.runBusy(QStringLiteral("Webseite wird gelesen\u2026"),
                    [&] { imported = importPage(fileName, &cancelled, scope); }, cancelled);
    return !cancelled;
}

} // namespace

bool readSchemeFromPage(DialogHost &dialogs, const QString &fileName,
                        const std::function<void(const SchemeDocument &)> &apply)
{
    requireUnambiguousFileName(fileName);
    // A page of many megabytes takes a while: the window keeps drawing, and
    // Abbrechen leaves everything as it was.
    PageImport imported;
    if (!importWhileBusy(dialogs, fileName, PageScope::automatic(), imported))
        return false;
    // A page with colours for several scopes: the user picks one, the whole
    // page's first where it has them.
    if (imported.scopes.size() > 1) {
        QStringList items;
        for (const QString &scope : std::as_const(imported.scopes))
            items << scopeCaption(scope);
        const std::optional<int> chosen = dialogs.chooseItem(
            QStringLiteral("Aus Webseite \u00FCbernehmen"),
            QStringLiteral("\"%1\" hat Farben f\u00FCr mehrere Bereiche. Welchen \u00FCbernehmen?")
                .arg(escapeControlCharacters(QDir::toNativeSeparators(fileName))),
            items);
        if (!chosen)
            return false;
        const QString scope = imported.scopes.at(*chosen);
        if (!imported.ok() || scope != imported.scope) {
            const PageScope asked = scope.isEmpty() ? PageScope::page() : PageScope::of(scope);
            if (!importWhileBusy(dialogs, fileName, asked, imported))
                return false;
        }
    }
    if (!imported.ok())
        throw KolbrinError(imported.error);
    apply(importedDocument(imported, fileName));
    if (!imported.report.isEmpty())
        dialogs.messageBox(QStringLiteral("Das Schema aus \"%1\" ist \u00FCbernommen.\n\n%2")
                               .arg(escapeControlCharacters(QDir::toNativeSeparators(fileName)),
                                    imported.report.join(u'\n')),
                           QStringLiteral("Aus Webseite \u00FCbernehmen"), MessageButtons::Ok,
                           MessageIcon::Information);
    return true;
}
