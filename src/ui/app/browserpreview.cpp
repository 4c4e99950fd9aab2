#include "browserpreview.h"

#include "demopage.h"
#include "dialoghost.h"
#include "filename.h"
#include "kolbrinerrors.h"
#include "ownpage.h"
#include "safesave.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QUrl>

namespace {

// A folder of this run's own for the preview: in $XDG_RUNTIME_DIR, the
// user's own, else in the temporary folder ($TMPDIR, else /tmp); where none
// can be made, the message names each place with the system's reason.
QString makePreviewFolder()
{
    QStringList places;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.startsWith(u'/'))
        places << runtime;
    // Not QDir::tempPath(), which gives no folder at all for a $TMPDIR
    // that is missing.
    const QString temporary = qEnvironmentVariable("TMPDIR");
    places << (temporary.startsWith(u'/') ? temporary : QStringLiteral("/tmp"));
    places.removeDuplicates();
    QStringList failures;
    for (const QString &place : places) {
        QString reason;
        const QString folder =
            makePrivateFolder(place, QCoreApplication::applicationName() + u'-', &reason);
        if (!folder.isEmpty())
            return folder;
        failures << QStringLiteral("\"%1\": %2").arg(escapeControlCharacters(QDir::toNativeSeparators(place)),
                                                     reason);
    }
    throw KolbrinError(QStringLiteral("Für die Vorschau im Browser kann kein Ordner angelegt werden. In ")
                       + failures.join(QStringLiteral("; in ")));
}

} // namespace

BrowserPreview::~BrowserPreview()
{
    if (!m_folder.isEmpty())
        QDir(m_folder).removeRecursively();
}

void BrowserPreview::show(const SchemeDocument &document, DialogHost &dialogs)
{
    open(QStringLiteral("vorschau.html"), BuildDemoPage(document).toUtf8(), QStringLiteral("Im Browser ansehen"),
         dialogs);
}

void BrowserPreview::showOwnPage(const QString &pageFile, const SchemeDocument &document, DialogHost &dialogs)
{
    // Built before the folder is made, so that a page refused leaves nothing.
    const QByteArray copy = readOwnPageCopy(pageFile, document);
    open(ownPageCopyName(pageFile), copy, QStringLiteral("Auf eigener Seite ansehen"), dialogs);
}

void BrowserPreview::open(const QString &name, const QByteArray &bytes, const QString &caption,
                          DialogHost &dialogs)
{
    if (m_folder.isEmpty())
        m_folder = makePreviewFolder();
    const QString page = QDir(m_folder).filePath(name);
    QFile file(page);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw KolbrinError(QStringLiteral("Die Vorschau %1 kann nicht geschrieben werden").arg(page));
    file.close();
    // Without xdg-open or a browser nothing would happen at all.
    if (!dialogs.openUrl(QUrl::fromLocalFile(page)))
        dialogs.messageBox(QStringLiteral("Die Vorschau kann nicht im Browser ge\u00F6ffnet werden: Auf diesem "
                                            "Rechner ist kein Browser eingerichtet (xdg-open). Die Seite liegt "
                                            "unter %1.")
                                 .arg(QDir::toNativeSeparators(page)),
                             caption, MessageButtons::Ok, MessageIcon::Error);
}
