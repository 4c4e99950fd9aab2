// The program's dialogs on Qt's own widget dialogs: the colour dialog, the
// file dialogs and the message boxes. The desktop's native dialogs are not
// used: they cannot hold our custom colours for the run alone, and some keep
// a history of their own in the home folder.

#include "qtdialoghost.h"

#include "qtcolor.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace {

// What Qt shows in a custom colour slot that nobody has filled.
const QColor unsetCustomColor = Qt::white;

// Qt keeps the custom colours program-wide and the dialog writes into them
// while it is open, so ours are put in before every run and put back after a
// cancelled one.
void putCustomColors(const TColorDialog &dialog)
{
    for (int i = 0; i < int(dialog.customColors.size()); ++i) {
        const auto &slot = dialog.customColors[std::size_t(i)];
        QColorDialog::setCustomColor(i, slot ? resolvedColor(*slot) : unsetCustomColor);
    }
}

void takeCustomColors(TColorDialog &dialog)
{
    for (int i = 0; i < int(dialog.customColors.size()); ++i) {
        auto &slot = dialog.customColors[std::size_t(i)];
        const QColor shown = QColorDialog::customColor(i);
        if (slot || shown != unsetCustomColor)
            slot = directColor(shown);
    }
}

// The window the dialog belongs to, so it opens over it rather than anywhere.
QWidget *dialogParent()
{
    return QApplication::activeWindow();
}

// A file dialog that can insist on an existing folder for the typed name.
class FileDialog : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;

    bool pathMustExist = false;

protected:
    void accept() override
    {
        if (pathMustExist && !folderOfChoiceExists())
            return;
        QFileDialog::accept();
    }

private:
    bool folderOfChoiceExists()
    {
        const QStringList files = selectedFiles();
        if (files.isEmpty())
            return true;
        const QFileInfo chosen(files.first());
        if (chosen.isDir() || QFileInfo(chosen.absolutePath()).isDir())
            return true;
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("Der Ordner „%1“ existiert nicht.\n"
                                            "Überprüfen Sie, ob der Pfad richtig eingegeben wurde.")
                                 .arg(QDir::toNativeSeparators(chosen.absolutePath())));
        return false;
    }
};

} // namespace

bool QtDialogHost::runColorDialog(TColorDialog &dialog)
{
    QColorDialog picker(resolvedColor(dialog.color), dialogParent());
    picker.setOption(QColorDialog::DontUseNativeDialog);
    picker.setWindowModality(Qt::ApplicationModal);
    putCustomColors(dialog);

    if (picker.exec() != QDialog::Accepted) {
        putCustomColors(dialog);
        return false;
    }
    dialog.color = directColor(picker.selectedColor());
    takeCustomColors(dialog);
    return true;
}

bool QtDialogHost::runFileDialog(TFileDialog &dialog)
{
    FileDialog chooser(dialogParent());
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.setWindowModality(Qt::ApplicationModal);
    chooser.setSizeGripEnabled(true);
    // Qt's own size cuts the detail columns short; give the list some room.
    chooser.resize(chooser.sizeHint().expandedTo(QSize(720, 460)));
    // Any name is accepted, also one that does not exist yet for opening: the
    // command decides what such a name means.
    chooser.setFileMode(QFileDialog::AnyFile);
    chooser.setAcceptMode(dialog.kind == TFileDialog::Kind::Save ? QFileDialog::AcceptSave
                                                                 : QFileDialog::AcceptOpen);
    chooser.setOption(QFileDialog::DontConfirmOverwrite, !dialog.overwritePrompt);
    chooser.pathMustExist = dialog.pathMustExist;
    chooser.setDefaultSuffix(dialog.defaultExt);

    chooser.setNameFilters(dialog.filters);
    if (dialog.filterIndex >= 0 && dialog.filterIndex < dialog.filters.size())
        chooser.selectNameFilter(dialog.filters.at(dialog.filterIndex));

    // A confirmed full path brings its own folder; a bare design-time name
    // opens in the starting folder, or where Qt chooses when there is none.
    if (!dialog.initialDir.isEmpty() && !QFileInfo(dialog.fileName).isAbsolute())
        chooser.setDirectory(dialog.initialDir);
    if (!dialog.fileName.isEmpty())
        chooser.selectFile(dialog.fileName);

    if (chooser.exec() != QDialog::Accepted)
        return false;
    const QStringList chosen = chooser.selectedFiles();
    if (chosen.isEmpty())
        return false;

    dialog.fileName = chosen.first();
    const int filter = dialog.filters.indexOf(chooser.selectedNameFilter());
    if (filter >= 0)
        dialog.filterIndex = filter;
    return true;
}

MessageAnswer QtDialogHost::messageBox(const QString &text, const QString &caption, MessageButtons buttons,
                                       MessageIcon icon)
{
    QMessageBox box(icon == MessageIcon::Question ? QMessageBox::Question : QMessageBox::Critical, caption, text,
                    buttons == MessageButtons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
    // No owner and not modal: the main window stays enabled while the box
    // waits, so the box runs its own event loop instead of exec().
    box.setWindowModality(Qt::NonModal);
    QEventLoop loop;
    QObject::connect(&box, &QMessageBox::finished, &loop, &QEventLoop::quit);
    box.show();
    loop.exec(QEventLoop::DialogExec);
    if (buttons == MessageButtons::Ok)
        return MessageAnswer::Ok;
    // Closing the box by its title bar counts as No, as Escape does.
    return box.clickedButton() == box.button(QMessageBox::Yes) ? MessageAnswer::Yes : MessageAnswer::No;
}

void QtDialogHost::showError(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("MyKolbrin"), message, QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void QtDialogHost::openUrl(const QUrl &url)
{
    QDesktopServices::openUrl(url);
}
