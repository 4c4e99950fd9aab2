/*
 * Saves a scheme document as one of the export forms through a save dialog. prepareExportDialog
 * fills the dialog's settings once. exportWithDialog then runs it on each export: it proposes a
 * name beside the scheme file, adds the chosen form's suffix to a bare name, asks before replacing
 * that file, and writes the text. The dialog keeps fileName and filterIndex between runs.
 */
#include "exportsave.h"

#include "exportform.h"
#include "filename.h"
#include "pagefile.h"

#include <QDir>
#include <QFileInfo>

void prepareExportDialog(TFileDialog &dialog)
{
    dialog.kind = TFileDialog::Kind::Save;
    dialog.filters.clear();
    // One filter per entry of allExportForms, in the same order, so formAt can turn filterIndex
    // straight back into a form.
    for (ExportForm form : allExportForms)
        dialog.filters << exportFormFilter(form);
    dialog.filterIndex = 0;
    dialog.overwritePrompt = true;
    dialog.pathMustExist = true;
    // The suffix follows the filter chosen, which one default cannot.
    dialog.defaultExt.clear();
}

bool exportWithDialog(DialogHost &dialogs, TFileDialog &dialog, const SchemeDocument &document,
                      const QString &schemeFileName)
{
    const auto formAt = [](int index) {
        // An index outside the list, such as -1, falls back to ExportForm::Css.
        return index >= 0 && index < int(std::size(allExportForms)) ? allExportForms[index] : ExportForm::Css;
    };
    if (!schemeFileName.isEmpty()) {
        const QFileInfo scheme(schemeFileName);
        // completeBaseName drops only the last suffix. For "dir/a.b.scheme" the proposal is
        // "dir/a.b" plus the suffix of the form last chosen.
        dialog.fileName = scheme.dir().filePath(scheme.completeBaseName() + exportFormSuffix(formAt(dialog.filterIndex)));
    }
    if (!dialogs.runFileDialog(dialog))
        return false;
    const ExportForm form = formAt(dialog.filterIndex);
    QString fileName = dialog.fileName;
    if (QFileInfo(fileName).suffix().isEmpty()) {
        fileName += exportFormSuffix(form);
        // The dialog asked about the name as typed, not about this one.
        if (QFileInfo::exists(fileName)
            && dialogs.messageBox(QStringLiteral("\u201E%1\u201C gibt es schon. M\u00F6chten Sie die Datei ersetzen?")
                                      .arg(escapeControlCharacters(QFileInfo(fileName).fileName())),
                                  QStringLiteral("Exportieren"), MessageButtons::YesNo, MessageIcon::Question)
                != MessageAnswer::Yes)
            return false;
    }
    requireUnambiguousFileName(fileName);
    WritePageFile(fileName, exportText(form, document, schemeFileName), PageEncoding::Utf8);
    // Stored with its suffix, so the next run offers it.
    dialog.fileName = fileName;
    return true;
}
