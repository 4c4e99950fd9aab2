// The program's dialogs on Qt's own widget dialogs: the colour dialog, the
// file dialogs and the message boxes. The desktop's native dialogs are not
// used: they cannot hold our custom colours for the run alone, and some keep
// a history of their own in the home folder.

#include "qtdialoghost.h"

#include "startfolder.h"

#include "modernoptionsdialog.h"
#include "qtcolor.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QListView>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <exception>
#include <memory>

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

// Qt reads a filter's first pattern as the extension of a name to save and
// puts it in place of the typed one, so "*.*" would turn "pfeil.html" into
// "pfeil.*"; and it matches only names with a dot. The dialog is handed "*"
// for such a filter and shows the designed text all the same.
QString qtFilterOf(const QString &filter)
{
    static const QLatin1StringView anything("(*.*)");
    return filter.endsWith(anything) ? filter.chopped(anything.size()) + QStringLiteral("(*)") : filter;
}

void setNameFilters(QFileDialog &chooser, const QStringList &filters)
{
    QStringList qtFilters;
    for (const QString &filter : filters)
        qtFilters << qtFilterOf(filter);
    chooser.setNameFilters(qtFilters);
    if (auto *combo = chooser.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"))) {
        for (int i = 0; i < combo->count() && i < filters.size(); ++i)
            combo->setItemText(i, filters.at(i));
    }
}

// Adds `folder` to the side bar under `label`. The side bar names a place by
// its last path element, and names it again whenever the file system model
// reports on the folder, so the label is put back each time.
void addPlace(QFileDialog &chooser, const QString &folder, const QString &label)
{
    QList<QUrl> places = chooser.sidebarUrls();
    const QUrl url = QUrl::fromLocalFile(folder);
    if (!places.contains(url))
        places << url;
    chooser.setSidebarUrls(places);
    auto *sidebar = chooser.findChild<QListView *>(QStringLiteral("sidebar"));
    QAbstractItemModel *model = sidebar ? sidebar->model() : nullptr;
    if (!model)
        return;
    const auto relabel = [model, url, label] {
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            if (index.data(Qt::UserRole + 1).toUrl() == url && index.data().toString() != label)
                model->setData(index, label, Qt::DisplayRole);
        }
    };
    relabel();
    QObject::connect(model, &QAbstractItemModel::dataChanged, &chooser, relabel);
}

// Message boxes show their text as plain text: a file name may hold markup.
void preparePlainBox(QMessageBox &box)
{
    box.setTextFormat(Qt::PlainText);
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
        QMessageBox warning(QMessageBox::Warning, windowTitle(),
                            QStringLiteral("Der Ordner „%1“ existiert nicht.\n"
                                           "Überprüfen Sie, ob der Pfad richtig eingegeben wurde.")
                                .arg(QDir::toNativeSeparators(chosen.absolutePath())),
                            QMessageBox::Ok, this);
        warning.setTextFormat(Qt::PlainText);
        warning.exec();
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
    // A scheme to load must exist: a mistyped name is caught here, before it
    // could read as a scheme of black.
    chooser.setFileMode(dialog.kind == TFileDialog::Kind::Open ? QFileDialog::ExistingFile
                                                               : QFileDialog::AnyFile);
    chooser.setAcceptMode(dialog.kind == TFileDialog::Kind::Save ? QFileDialog::AcceptSave
                                                                 : QFileDialog::AcceptOpen);
    chooser.setOption(QFileDialog::DontConfirmOverwrite, !dialog.overwritePrompt);
    chooser.pathMustExist = dialog.pathMustExist;
    chooser.setDefaultSuffix(dialog.defaultExt);

    setNameFilters(chooser, dialog.filters);
    if (dialog.filterIndex >= 0 && dialog.filterIndex < dialog.filters.size())
        chooser.selectNameFilter(dialog.filters.at(dialog.filterIndex));

    // A confirmed full path brings its own folder; a bare design-time name
    // opens in the starting folder, or where Qt chooses when there is none.
    if (!dialog.initialDir.isEmpty() && !QFileInfo(dialog.fileName).isAbsolute())
        chooser.setDirectory(dialog.initialDir);
    if (!dialog.fileName.isEmpty())
        chooser.selectFile(dialog.fileName);
    if (dialog.kind == TFileDialog::Kind::Save) {
        const QString start = chooser.directory().absolutePath();
        const QString folder = saveStartFolder(start, dialog.writableFallbackDir);
        if (folder != start) {
            chooser.setDirectory(folder);
            if (!dialog.fileName.isEmpty())
                chooser.selectFile(QFileInfo(dialog.fileName).fileName());
        }
    }
    if (!dialog.placesFolder.isEmpty())
        addPlace(chooser, dialog.placesFolder, dialog.placesLabel);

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
    const QMessageBox::Icon shownIcon = icon == MessageIcon::Question ? QMessageBox::Question
                                        : icon == MessageIcon::Error  ? QMessageBox::Critical
                                                                      : QMessageBox::Information;
    QMessageBox box(shownIcon, caption, text,
                    buttons == MessageButtons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
    // No owner and not modal: the main window stays enabled while the box
    // waits, so the box runs its own event loop instead of exec().
    preparePlainBox(box);
    box.setWindowModality(Qt::NonModal);
    // The box must not keep the program alive: when the main window closes,
    // the run ends and takes the box with it, and no answer comes back.
    box.setAttribute(Qt::WA_QuitOnClose, false);
    QEventLoop loop;
    QObject::connect(&box, &QMessageBox::finished, &loop, &QEventLoop::quit);
    box.show();
    loop.exec(QEventLoop::DialogExec);
    if (buttons == MessageButtons::Ok)
        return MessageAnswer::Ok;
    // Closing the box by its title bar counts as No, as Escape does.
    return box.clickedButton() == box.button(QMessageBox::Yes) ? MessageAnswer::Yes : MessageAnswer::No;
}

SaveAnswer QtDialogHost::askToSaveChanges(const QString &documentName)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("MyKolbrin Studio"),
                    QStringLiteral("M\u00F6chten Sie die \u00C4nderungen an \u201E%1\u201C speichern?").arg(documentName),
                    QMessageBox::NoButton);
    QPushButton *save = box.addButton(QStringLiteral("&Speichern"), QMessageBox::AcceptRole);
    QPushButton *discard = box.addButton(QStringLiteral("&Verwerfen"), QMessageBox::DestructiveRole);
    QPushButton *cancel = box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    if (box.clickedButton() == save)
        return SaveAnswer::Save;
    return box.clickedButton() == discard ? SaveAnswer::Discard : SaveAnswer::Cancel;
}

std::optional<int> QtDialogHost::chooseItem(const QString &title, const QString &label, const QStringList &items)
{
    QInputDialog dialog(dialogParent());
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setComboBoxItems(items);
    dialog.setComboBoxEditable(false);
    // A list rather than a drop-down: every choice in view at once.
    dialog.setOption(QInputDialog::UseListViewForComboBoxItems);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Abbrechen"));
    dialog.setTextValue(items.value(0));
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const qsizetype index = items.indexOf(dialog.textValue());
    if (index < 0)
        return std::nullopt;
    return int(index);
}

void QtDialogHost::showError(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("MyKolbrin"), message, QMessageBox::Ok);
    preparePlainBox(box);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

bool QtDialogHost::runModernOptionsDialog(TModernOptionsDialog &dialog)
{
    // Made for each run and gone after it, so start-up never pays for it.
    ModernOptionsDialog editor(*this, dialog, dialogParent());
    editor.setWindowModality(Qt::ApplicationModal);
    if (editor.exec() != QDialog::Accepted)
        return false;
    dialog.document.options = editor.options();
    return true;
}

bool QtDialogHost::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

void QtDialogHost::runBusy(const QString &label, const std::function<void()> &work, std::atomic<bool> &cancelled)
{
    QEventLoop loop;
    std::atomic<bool> done{false};
    std::exception_ptr failure;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        // The work's error reaches the command as if it had run here.
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        // Set before the loop is told, so that a quit delivered while the
        // loop does not run is never waited for.
        done = true;
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    }));
    thread->start();
    // For a moment the window takes no input, so that nothing starts
    // beside the work; most pages are read by then and no dialog flashes.
    QTimer moment;
    moment.setSingleShot(true);
    QObject::connect(&moment, &QTimer::timeout, &loop, &QEventLoop::quit);
    moment.start(busyDialogDelay);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!done) {
        QProgressDialog progress(label, QStringLiteral("Abbrechen"), 0, 0, dialogParent());
        progress.setWindowTitle(QStringLiteral("MyKolbrin"));
        progress.setWindowModality(Qt::ApplicationModal);
        progress.setMinimumDuration(0);
        progress.setAutoReset(false);
        progress.setAutoClose(false);
        progress.setAttribute(Qt::WA_QuitOnClose, false);
        // Abbrechen closes the dialog at once; the work ends at its next
        // look, and until then the window again takes no input.
        QObject::connect(&progress, &QProgressDialog::canceled, &loop, [&] {
            cancelled = true;
            loop.quit();
        });
        progress.show();
        if (!done)
            loop.exec();
        if (!done)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // A quit of the program ends every loop at once: the work is told to
    // stop, so the window does not wait for a page nobody will see.
    if (!done)
        cancelled = true;
    thread->wait();
    if (failure)
        std::rethrow_exception(failure);
}
