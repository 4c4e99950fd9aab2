/*
 * Runs "Alte Seite modernisieren" through the dialog host. The page dialog picks a file, and
 * readModernizedPage tries the change without saving. Only a page that would change goes on to the
 * result dialog and modernizePageFile. Both dialogs' settings live in the caller's OldPageDialogs,
 * so each run starts from the last names, and every error string from the core is thrown as
 * KolbrinError.
 */
#include "pagemodernizing.h"

#include "filename.h"
#include "kolbrinerrors.h"
#include "oldpagefile.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString caption = QStringLiteral("Alte Seite modernisieren");

QString shownName(const QString &fileName)
{
    return escapeControlCharacters(QDir::toNativeSeparators(fileName));
}

// Canonical paths resolve links but are empty for a missing file, so they are compared only when
// both files exist; a new output name falls back to absolute paths, where "./a.html" and "a.html"
// still match.
bool sameFile(const QString &a, const QString &b)
{
    const QFileInfo first(a), second(b);
    return first.exists() && second.exists() ? first.canonicalFilePath() == second.canonicalFilePath()
                                             : first.absoluteFilePath() == second.absoluteFilePath();
}

} // namespace

OldPageDialogs::OldPageDialogs()
{
    page.kind = TFileDialog::Kind::Open;
    page.filters = {QStringLiteral("Webseiten (*.html *.htm)"), QStringLiteral("Alle Dateien (*.*)")};
    page.pathMustExist = true;
    result.kind = TFileDialog::Kind::Save;
    result.filters = {QStringLiteral("Webseiten (*.html *.htm)")};
    result.defaultExt = QStringLiteral("html");
    result.overwritePrompt = true;
}

bool modernizeOldPageFile(DialogHost &dialogs, OldPageDialogs &state)
{
    if (!dialogs.runFileDialog(state.page))
        return false;
    const QString page = state.page.fileName;
    requireUnambiguousFileName(page);
    // The page is first read without saving anything, and changed() on that result decides whether
    // the save dialog appears at all.
    const ModernizedPage preview = readModernizedPage(page);
    if (!preview.error.isEmpty())
        throw KolbrinError(preview.error);
    if (!preview.changed()) {
        dialogs.messageBox(QStringLiteral("In \"%1\" gibt es nichts zu modernisieren: Die Seite hat keine "
                                          "alten Farben der Bildlaufleiste.")
                               .arg(shownName(page)),
                           caption, MessageButtons::Ok, MessageIcon::Information);
        return true;
    }
    state.result.fileName = page;
    if (!dialogs.runFileDialog(state.result))
        return false;
    const QString output = state.result.fileName;
    requireUnambiguousFileName(output);
    // An empty output name tells modernizePageFile to write over the page itself; sameFile catches
    // a result name that reaches the page by another path.
    const ModernizedPage done = modernizePageFile(page, sameFile(page, output) ? QString() : output);
    if (!done.error.isEmpty())
        throw KolbrinError(done.error);
    QString text = QStringLiteral("\"%1\": %2.").arg(shownName(output), modernizeSummary(done));
    if (!done.notes.isEmpty())
        text += QStringLiteral("\n\n") + done.notes.join(u'\n');
    dialogs.messageBox(text, caption, MessageButtons::Ok, MessageIcon::Information);
    return true;
}
