#include "pagereading.h"

#include "dialoghost.h"
#include "filename.h"
#include "kolbrinerrors.h"
#include "pageimport.h"

#include <QDir>

#include <atomic>

bool readSchemeFromPage(DialogHost &dialogs, const QString &fileName,
                        const std::function<void(const SchemeDocument &)> &apply)
{
    requireUnambiguousFileName(fileName);
    // A page of many megabytes takes a while: the window keeps drawing, and
    // Abbrechen leaves everything as it was.
    PageImport imported;
    std::atomic<bool> cancelled{false};
    dialogs.runBusy(QStringLiteral("Webseite wird gelesen\u2026"),
                    [&] { imported = importPage(fileName, &cancelled); }, cancelled);
    if (cancelled)
        return false;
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
