// Qt's real colour and file dialogs behind the window, answered from inside
// their own event loops: what they show when they open, what they hand back,
// and what they keep for the next run.

#include "dialogdriver.h"
#include "formfixture.h"
#include "testcolortable.h"

#include "modernoptionsdialog.h"
#include "qtdialoghost.h"
#include "runsettings.h"
#include "tform1.h"
#include "tjvshape.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QComboBox>
#include <QListView>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

namespace {

using CustomColors = std::array<std::optional<TColor>, 16>;

// Presses one of the dialog's standard buttons the way a user would. QVERIFY returns only from
// this helper, so a missing or disabled button fails the row while the caller goes on. The enabled
// check matters because click() on a disabled button does nothing, and the dialog would then stay
// open.
void clickStandardButton(QDialog *dialog, QDialogButtonBox::StandardButton which)
{
    auto *box = dialog->findChild<QDialogButtonBox *>();
    QVERIFY(box);
    QPushButton *button = box->button(which);
    QVERIFY(button);
    QVERIFY(button->isEnabled());
    button->click();
}

// The user sets `colour` in the dialog and adds it to the custom colours.
void addCustomColor(QColorDialog *dialog, const QColor &colour)
{
    dialog->setCurrentColor(colour);
    // Both the English and the German button texts are given, so the button is found under either
    // translation of Qt's dialog.
    QAbstractButton *add = buttonWithText(dialog, {"Add to Custom", "benutzerdefinierten Farben"});
    QVERIFY(add);
    add->click();
}

QLineEdit *fileNameEdit(QFileDialog *dialog)
{
    // Finds the name field by the object name of the widget inside Qt's own file dialog. It gives
    // null if that widget is missing, and every caller checks for that or uses the result
    // directly.
    return dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
}

QComboBox *filterCombo(QFileDialog *dialog)
{
    // Finds the filter list by the object name of Qt's filter combo box inside the file dialog.
    return dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
}

// The filters as the user reads them in the dialog.
QStringList shownFilters(QFileDialog *dialog)
{
    // The list stays empty when the dialog has no filter combo. A row that expects filters then
    // fails on the comparison and does not crash.
    QStringList shown;
    if (QComboBox *combo = filterCombo(dialog)) {
        for (int i = 0; i < combo->count(); ++i)
            shown << combo->itemText(i);
    }
    return shown;
}

// Types `name` into the file name field and presses the accept button.
void typeAndAccept(QFileDialog *dialog, const QString &name)
{
    // The whole path is typed, folder included, so the result does not depend on the folder the
    // dialog happens to show.
    QLineEdit *edit = fileNameEdit(dialog);
    QVERIFY(edit);
    edit->setText(name);
    // A save dialog labels its accept button Save and an open dialog labels it Open, so the button
    // is picked by the accept mode.
    clickStandardButton(dialog, dialog->acceptMode() == QFileDialog::AcceptSave
                                    ? QDialogButtonBox::Save
                                    : QDialogButtonBox::Open);
}

// Two filters give the page save dialog a second entry, "Alle Dateien". Rows use it to check that
// the filter index comes back and that the extension is still added under it.
const QStringList pageFilters = {QStringLiteral("HTML-Dokumente (*.html)"),
                                 QStringLiteral("Alle Dateien (*.*)")};
const QStringList schemeFilters = {QStringLiteral("Kolbrin Farbwerte (*.kwm)")};

TFileDialog pageSaveDialog()
{
    // A page save starts with no folder and the name "seite". It asks before overwriting, and its
    // folder need not exist.
    return {TFileDialog::Kind::Save, pageFilters, 0, QStringLiteral("seite"),
            QStringLiteral("html"), QString(), true, false, QString(), QString(), QString()};
}

TFileDialog schemeSaveDialog(const QString &folder)
{
    // A scheme save starts in the given folder and asks before overwriting. It also demands an
    // existing folder, which schemeSaveNeedsExistingFolder relies on.
    return {TFileDialog::Kind::Save, schemeFilters, 0, QStringLiteral("neu.kwm"),
            QStringLiteral("kwm"), folder, true, true, QString(), QString(), QString()};
}

TFileDialog schemeOpenDialog(const QString &folder)
{
    // A scheme open has no name, no default extension and neither flag set. Its filter list is the
    // same single one as the scheme save.
    return {TFileDialog::Kind::Open, schemeFilters, 0, QString(), QString(), folder, false, false, QString(), QString(), QString()};
}

bool sameSettings(const TFileDialog &a, const TFileDialog &b)
{
    // Compares the fields a run of the dialog may write back. The places folder and label are left
    // out, so tests can set them without breaking this check.
    return a.kind == b.kind && a.filters == b.filters && a.filterIndex == b.filterIndex
        && a.fileName == b.fileName && a.defaultExt == b.defaultExt
        && a.initialDir == b.initialDir && a.overwritePrompt == b.overwritePrompt
        && a.pathMustExist == b.pathMustExist;
}

} // namespace

// These declarations let QFETCH carry a whole dialog record and an optional colour as test-data
// columns.
Q_DECLARE_METATYPE(TFileDialog)
Q_DECLARE_METATYPE(std::optional<TColor>)

class TestQtDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void colorDialog_data();
    void colorDialog();
    void customColorsOnlyOnOk_data();
    void customColorsOnlyOnOk();
    void customColorsAcrossPicks();

    void fileDialogOpensAsDesigned_data();
    void fileDialogOpensAsDesigned();
    void fileDialogConfirms_data();
    void fileDialogConfirms();
    void placesFolderInSideBar();
    void schemeOpenNeedsExistingFile();
    void allFilesFilterKeepsTheName();
    void schemeSaveNeedsExistingFolder();
    void overwritePrompt_data();
    void overwritePrompt();
    void modernOptions_data();
    void modernOptions();
    void modernOptionsFault();
    void busyWorkKeepsTheLoopRunning();
    void chooseItem_data();
    void chooseItem();

private:
    // Collects failures from handlers that run inside a dialog's own event loop. A QVERIFY there
    // cannot end the test function, so cleanup() reports what was collected.
    QString m_failure;
    // Each row gets a new temporary folder. Replacing the pointer deletes the previous folder
    // together with its files.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The object whose dialog calls are under test. It lives for the whole test case, so anything
    // it keeps between calls carries from one row to the next.
    QtDialogHost m_host;
};

void TestQtDialogs::initTestCase()
{
    // As the program does: Qt's dialogs keep nothing in the tester's home folder.
    confineQtSettingsToThisRun();
    // With the test colour table in place, system colours resolve to fixed values. For example,
    // clBtnFace is shown as D4 D0 C8 in the colorDialog rows.
    installSystemColorTable(testColorTable());
}

void TestQtDialogs::init()
{
    // A failure text left over from an earlier row must not be blamed on this one.
    m_failure.clear();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestQtDialogs::cleanup()
{
    // Fails the row with the first message a handler recorded. It also fails if a handler left a
    // modal window open, since that window would catch the next row's dialog.
    QVERIFY2(m_failure.isEmpty(), qPrintable(m_failure));
    QVERIFY(!QApplication::activeModalWidget());
}

void TestQtDialogs::chooseItem_data()
{
    // A picked value of -1 leaves the dialog's first item selected, so the result must be index 0.
    QTest::addColumn<int>("picked"); // -1: the user leaves the first one
    QTest::addColumn<bool>("ok");
    QTest::addColumn<std::optional<int>>("result");
    QTest::newRow("OK on the first") << -1 << true << std::optional<int>(0);
    QTest::newRow("OK on the last") << 2 << true << std::optional<int>(2);
    // A cancel after a pick still gives an empty optional, so a selection alone never counts as an
    // answer.
    QTest::newRow("Abbrechen after picking") << 1 << false << std::optional<int>();
}

// The list question shows every item in a list, the first chosen, with OK
// and Abbrechen, and gives the index taken.
void TestQtDialogs::chooseItem()
{
    QFETCH(int, picked);
    QFETCH(bool, ok);
    QFETCH(std::optional<int>, result);
    const QStringList items{QStringLiteral("Die ganze Seite"), QStringLiteral(".sidebar"), QStringLiteral("pre, .log")};
    QString title, label, first, okText, cancelText;
    QStringList shown;
    bool asList = false, modal = false;
    // The handler is registered before the host call. That call opens the dialog and only returns
    // once the handler has answered it.
    whenDialogOpens<QInputDialog>(
        [&](QInputDialog *dialog) {
            title = dialog->windowTitle();
            label = dialog->labelText();
            shown = dialog->comboBoxItems();
            first = dialog->textValue();
            okText = dialog->okButtonText();
            cancelText = dialog->cancelButtonText();
            // Needs both the option and an actual QListView child. The option alone does not prove
            // the items are shown as a list.
            asList = dialog->testOption(QInputDialog::UseListViewForComboBoxItems) && dialog->findChild<QListView *>();
            modal = dialog->windowModality() == Qt::ApplicationModal;
            // Sets the value by the item's text. The host must map that text back to its index,
            // for example ".sidebar" maps to 1.
            if (picked >= 0)
                dialog->setTextValue(items.at(picked));
            if (ok)
                dialog->accept();
            else
                dialog->reject();
        },
        &m_failure);
    // The host converts the dialog's text answer to an index, or to no value on Abbrechen.
    QCOMPARE(m_host.chooseItem(QStringLiteral("Aus Webseite \u00FCbernehmen"), QStringLiteral("Welchen?"), items), result);
    QCOMPARE(title, QStringLiteral("Aus Webseite \u00FCbernehmen"));
    QCOMPARE(label, QStringLiteral("Welchen?"));
    QCOMPARE(shown, items);
    QCOMPARE(first, items.first());
    QCOMPARE(okText, QStringLiteral("OK"));
    QCOMPARE(cancelText, QStringLiteral("Abbrechen"));
    QVERIFY(asList);
    QVERIFY(modal);
}

void TestQtDialogs::colorDialog_data()
{
    QTest::addColumn<TColor>("preset");
    QTest::addColumn<QColor>("shown");
    QTest::addColumn<QColor>("chosen"); // invalid: the user changes nothing
    QTest::addColumn<bool>("ok");
    QTest::addColumn<TColor>("result");

    // TColor keeps red in the lowest byte. 0x00F0CAA6 therefore shows as red A6, green CA, blue
    // F0, and OK without a change gives the same value back.
    QTest::newRow("direct colour, OK") << TColor(0x00F0CAA6) << QColor(0xA6, 0xCA, 0xF0)
                                       << QColor() << true << TColor(0x00F0CAA6);
    // An unchanged system colour does not come back as clBtnFace. It comes back as its resolved
    // value, 0x00C8D0D4, which is D4 D0 C8 with the bytes swapped.
    QTest::newRow("system colour, OK unchanged gives its direct value")
        << clBtnFace << QColor(0xD4, 0xD0, 0xC8) << QColor() << true << TColor(0x00C8D0D4);
    QTest::newRow("system colour, cancelled stays a system colour")
        << clBtnFace << QColor(0xD4, 0xD0, 0xC8) << QColor(1, 2, 3) << false << clBtnFace;
    // The chosen colour (1, 2, 3) comes back as 0x00030201, with blue in the high byte and red in
    // the low byte.
    QTest::newRow("another colour chosen") << clBtnText << QColor(0x56, 0x34, 0x12)
                                           << QColor(1, 2, 3) << true << TColor(0x00030201);
}

void TestQtDialogs::colorDialog()
{
    QFETCH(TColor, preset);
    QFETCH(QColor, shown);
    QFETCH(QColor, chosen);
    QFETCH(bool, ok);
    QFETCH(TColor, result);

    QColor opened;
    bool widgetDialog = false;
    whenDialogOpens<QColorDialog>(
        [&](QColorDialog *dialog) {
            opened = dialog->currentColor();
            // Only Qt's widget dialog has the button box that clickStandardButton needs. A native
            // dialog would also not run in Qt's event loop.
            widgetDialog = dialog->testOption(QColorDialog::DontUseNativeDialog)
                && dialog->windowModality() == Qt::ApplicationModal;
            if (chosen.isValid())
                dialog->setCurrentColor(chosen);
            clickStandardButton(dialog, ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
        },
        &m_failure);

    // A local dialog record with no custom colours set, so only the preset affects what the dialog
    // opens with.
    TColorDialog colours;
    colours.color = preset;
    // The host returns true only on OK. On Cancel it must leave colours.color as the preset, which
    // keeps clBtnFace a system colour.
    QCOMPARE(m_host.runColorDialog(colours), ok);
    QCOMPARE(opened, shown);
    QVERIFY(widgetDialog);
    QCOMPARE(colours.color, result);
}

void TestQtDialogs::customColorsOnlyOnOk_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<std::optional<TColor>>("slot0");
    QTest::newRow("OK keeps the new one") << true << std::optional<TColor>(0x00FF0000);
    QTest::newRow("cancel drops it") << false << std::optional<TColor>();
}

void TestQtDialogs::customColorsOnlyOnOk()
{
    QFETCH(bool, ok);
    QFETCH(std::optional<TColor>, slot0);

    TColorDialog colours;
    // Slot 2 of the run's own table. At opening it must appear in Qt's slot 2 as pure red.
    colours.customColors[2] = clRed;
    // Something left behind in Qt's program-wide slots must not show.
    QColorDialog::setCustomColor(5, QColor(9, 9, 9));

    QColor atOpen2, atOpen5, whileOpen0;
    whenDialogOpens<QColorDialog>(
        [&](QColorDialog *dialog) {
            // These are read while the dialog is open. They show what the host copied into Qt's
            // program-wide slots before showing it.
            atOpen2 = QColorDialog::customColor(2);
            atOpen5 = QColorDialog::customColor(5);
            // Qt's add button fills the first free custom slot, which is slot 0 here. The run's
            // table marks it as empty, so Qt shows it as white.
            addCustomColor(dialog, Qt::blue);
            whileOpen0 = QColorDialog::customColor(0);
            clickStandardButton(dialog, ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
        },
        &m_failure);
    m_host.runColorDialog(colours);

    QCOMPARE(atOpen2, QColor(Qt::red));
    // Slot 5 shows white, not (9, 9, 9). The host replaces every slot of Qt's table with the run's
    // table, and empty run slots become white.
    QCOMPARE(atOpen5, QColor(Qt::white));
    QCOMPARE(whileOpen0, QColor(Qt::blue));

    // Qt's blue comes back as 0x00FF0000, because the blue byte is the high byte. On cancel slot 0
    // stays empty, while slot 2 keeps clRed either way.
    CustomColors expected{};
    expected[0] = slot0;
    expected[2] = clRed;
    QCOMPARE(colours.customColors, expected);
    // Qt's own slots hold the run's custom colours again.
    QCOMPARE(QColorDialog::customColor(0), ok ? QColor(Qt::blue) : QColor(Qt::white));
    QCOMPARE(QColorDialog::customColor(2), QColor(Qt::red));
}

// Through the window: a confirmed custom colour is offered at the next pick
// of any role, one from a cancelled pick is gone; the swatch's colour is the
// one the dialog opens with, resolved, and the role takes the direct result.
void TestQtDialogs::customColorsAcrossPicks()
{
    // Resets the stored scheme, so the form starts from default colours and not from what earlier
    // tests stored.
    StoredScheme = TColorScheme{};
    TForm1 form(m_host);
    // Installed again after the form is built, so system colours resolve through the test table.
    // That is why the face swatch opens as D4 D0 C8.
    installSystemColorTable(testColorTable());

    QColor facePreset;
    whenDialogOpens<QColorDialog>(
        [&](QColorDialog *dialog) {
            facePreset = dialog->currentColor();
            // This first pick adds 0x11 0x22 0x33 and confirms. Both the custom slot and the
            // role's colour must keep it.
            addCustomColor(dialog, QColor(0x11, 0x22, 0x33));
            clickStandardButton(dialog, QDialogButtonBox::Ok);
        },
        &m_failure);
    form.runCommand(&TForm1::FaceSClick);
    QCOMPARE(facePreset, QColor(0xD4, 0xD0, 0xC8));
    // Every shape of this role takes the direct result 0x00332211, which is the chosen colour with
    // its bytes in TColor order.
    for (TJvShape *shape : shapesOf(form, roleShapes()[6]))
        QCOMPARE(shape->brushColor(), TColor(0x00332211));

    QColor arrowSlot0;
    whenDialogOpens<QColorDialog>(
        [&](QColorDialog *dialog) {
            // Read on opening, so it shows that the colour confirmed in the face pick is offered
            // in a pick for another role.
            arrowSlot0 = QColorDialog::customColor(0);
            addCustomColor(dialog, QColor(0x44, 0x55, 0x66));
            clickStandardButton(dialog, QDialogButtonBox::Cancel);
        },
        &m_failure);
    form.runCommand(&TForm1::ArrowSClick);
    QCOMPARE(arrowSlot0, QColor(0x11, 0x22, 0x33));
    // A cancelled pick leaves the arrow swatch at its system colour clBtnText, not at a resolved
    // value.
    QCOMPARE(form.ArrowS->brushColor(), clBtnText);

    QColor slot0, slot1;
    whenDialogOpens<QColorDialog>(
        [&](QColorDialog *dialog) {
            slot0 = QColorDialog::customColor(0);
            // Slot 1 is white. The colour added during the cancelled arrow pick was dropped and
            // did not take the next slot.
            slot1 = QColorDialog::customColor(1);
            clickStandardButton(dialog, QDialogButtonBox::Cancel);
        },
        &m_failure);
    form.runCommand(&TForm1::Shape2Click);
    QCOMPARE(slot0, QColor(0x11, 0x22, 0x33));
    QCOMPARE(slot1, QColor(Qt::white));
}

void TestQtDialogs::fileDialogOpensAsDesigned_data()
{
    QTest::addColumn<TFileDialog>("design");
    QTest::addColumn<bool>("startsInFolder");

    // The folder is filled in by the test.
    QTest::newRow("page save") << pageSaveDialog() << false;
    QTest::newRow("scheme save") << schemeSaveDialog(QString()) << true;
    QTest::newRow("scheme open") << schemeOpenDialog(QString()) << true;
}

void TestQtDialogs::fileDialogOpensAsDesigned()
{
    QFETCH(TFileDialog, design);
    QFETCH(bool, startsInFolder);
    // A trailing slash is added on purpose. The dialog's absolutePath() drops it, and that is why
    // the later check compares with the bare path.
    if (startsInFolder)
        design.initialDir = m_dir->path() + u'/';

    struct Seen {
        QFileDialog::AcceptMode acceptMode;
        QFileDialog::FileMode fileMode;
        QStringList filters;
        QString filter;
        QString suffix;
        QString name;
        QString folder;
        bool confirmOverwrite, widgetDialog, sizeGrip, appModal;
    } seen{};
    whenDialogOpens<QFileDialog>(
        [&](QFileDialog *dialog) {
            seen = {dialog->acceptMode(),
                    dialog->fileMode(),
                    shownFilters(dialog),
                    dialog->selectedNameFilter(),
                    dialog->defaultSuffix(),
                    fileNameEdit(dialog) ? fileNameEdit(dialog)->text() : QStringLiteral("<none>"),
                    dialog->directory().absolutePath(),
                    !dialog->testOption(QFileDialog::DontConfirmOverwrite),
                    dialog->testOption(QFileDialog::DontUseNativeDialog),
                    dialog->isSizeGripEnabled(),
                    dialog->windowModality() == Qt::ApplicationModal};
            clickStandardButton(dialog, QDialogButtonBox::Cancel);
        },
        &m_failure);

    TFileDialog dialog = design;
    // A cancel must return false and hand the record back unchanged.
    QVERIFY(!m_host.runFileDialog(dialog));
    QVERIFY(sameSettings(dialog, design));

    QCOMPARE(seen.acceptMode, design.kind == TFileDialog::Kind::Save ? QFileDialog::AcceptSave
                                                                     : QFileDialog::AcceptOpen);
    // A scheme to load must exist; names to save need not.
    QCOMPARE(seen.fileMode, design.kind == TFileDialog::Kind::Open ? QFileDialog::ExistingFile
                                                                   : QFileDialog::AnyFile);
    QCOMPARE(seen.filters, design.filters);
    // The filter index 0 in each design must select the first filter on opening.
    QCOMPARE(seen.filter, design.filters.first());
    QCOMPARE(seen.suffix, design.defaultExt);
    QCOMPARE(seen.name, design.fileName);
    // The page save row has no start folder. What the dialog shows there depends on the process,
    // so it is not checked.
    if (startsInFolder)
        QCOMPARE(seen.folder, m_dir->path());
    QCOMPARE(seen.confirmOverwrite, design.overwritePrompt);
    QVERIFY(seen.widgetDialog);
    QVERIFY(seen.sizeGrip);
    QVERIFY(seen.appModal);
}

void TestQtDialogs::fileDialogConfirms_data()
{
    QTest::addColumn<TFileDialog>("design");
    QTest::addColumn<int>("filter");
    // Typed after the temporary folder and a slash. For example, "probe" becomes "<folder>/probe"
    // in the name field.
    QTest::addColumn<QString>("typed"); // after the folder
    QTest::addColumn<QString>("chosen");

    // The default extension is added to a bare name, so "probe" comes back as "probe.html".
    QTest::newRow("page name without extension") << pageSaveDialog() << 0 << QStringLiteral("probe") << QStringLiteral("probe.html");
    QTest::newRow("page name with its own extension")
        << pageSaveDialog() << 0 << QStringLiteral("probe.htm") << QStringLiteral("probe.htm");
    // Under "Alle Dateien" the default extension is still added, so the name is the same as under
    // the first filter.
    QTest::newRow("page under the second filter") << pageSaveDialog() << 1 << QStringLiteral("probe") << QStringLiteral("probe.html");
    // Page saves do not demand an existing folder, so a path through the missing folder "fehlt" is
    // accepted as typed plus the extension.
    QTest::newRow("page into a missing folder")
        << pageSaveDialog() << 0 << QStringLiteral("fehlt/probe") << QStringLiteral("fehlt/probe.html");
    QTest::newRow("scheme save") << schemeSaveDialog(QString()) << 0 << QStringLiteral("mein") << QStringLiteral("mein.kwm");
    QTest::newRow("scheme open") << schemeOpenDialog(QString()) << 0 << QStringLiteral("da.kwm") << QStringLiteral("da.kwm");
}

// A confirmed dialog hands back the full path and the filter, proposes both
// the next time, and a cancel then keeps them.
void TestQtDialogs::fileDialogConfirms()
{
    QFETCH(TFileDialog, design);
    QFETCH(int, filter);
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    const QString folder = m_dir->path();
    // An open dialog in ExistingFile mode only accepts a file that exists, so the file is written
    // before the dialog opens.
    if (design.kind == TFileDialog::Kind::Open)
        QVERIFY(writeContent(folder + u'/' + typed, "[Vorlind Kolbrin Farbschema]\r\n"));

    whenDialogOpens<QFileDialog>(
        [&](QFileDialog *dialog) {
            // The filter is chosen before typing. For save dialogs the default extension is
            // applied with that filter active.
            dialog->selectNameFilter(design.filters.at(filter));
            typeAndAccept(dialog, folder + u'/' + typed);
        },
        &m_failure);
    TFileDialog dialog = design;
    QVERIFY(m_host.runFileDialog(dialog));
    // The host returns the full path, folder included, even though the design gave only a name or
    // nothing.
    QCOMPARE(dialog.fileName, folder + u'/' + chosen);
    QCOMPARE(dialog.filterIndex, filter);

    QString proposedName, proposedFolder, proposedFilter;
    whenDialogOpens<QFileDialog>(
        [&](QFileDialog *dialog) {
            proposedName = fileNameEdit(dialog)->text();
            proposedFolder = dialog->directory().absolutePath();
            proposedFilter = dialog->selectedNameFilter();
            clickStandardButton(dialog, QDialogButtonBox::Cancel);
        },
        &m_failure);
    const TFileDialog confirmed = dialog;
    QVERIFY(!m_host.runFileDialog(dialog));
    QVERIFY(sameSettings(dialog, confirmed));
    // Where the folder no longer exists Qt shows the rest of the path with the name.
    QCOMPARE(QDir(proposedFolder).absoluteFilePath(proposedName), confirmed.fileName);
    QCOMPARE(proposedFilter, design.filters.at(filter));
}

// The presets' folder stands in the side bar under its own name; a click on
// it shows the presets.
void TestQtDialogs::placesFolderInSideBar()
{
    // The presets folder and one scheme in it are made so that the folder exists and has something
    // to show when it is clicked.
    const QString presets = m_dir->path() + QStringLiteral("/schemes");
    QVERIFY(QDir().mkpath(presets));
    QVERIFY(writeContent(presets + QStringLiteral("/dunkel.kwm"), "[Vorlind Kolbrin Farbschema]\r\n"));
    QStringList names;
    QString shownFolder;
    whenDialogOpens<QFileDialog>(
        [&](QFileDialog *dialog) {
            // "sidebar" is the object name of the places list inside Qt's widget file dialog.
            auto *sidebar = dialog->findChild<QListView *>(QStringLiteral("sidebar"));
            QVERIFY(sidebar);
            QAbstractItemModel *model = sidebar->model();
            for (int row = 0; row < model->rowCount(); ++row) {
                const QModelIndex index = model->index(row, 0);
                names << index.data().toString();
                if (index.data().toString() == u"Vorlagen") {
                    sidebar->setCurrentIndex(index);
                    // setCurrentIndex does not emit clicked, and the dialog changes folder on the
                    // click signal. So the signal is sent here as a user's click would send it.
                    emit sidebar->clicked(index);
                    // Read right after the click, before Cancel, to see which folder the dialog
                    // switched to.
                    shownFolder = dialog->directory().absolutePath();
                }
            }
            clickStandardButton(dialog, QDialogButtonBox::Cancel);
        },
        &m_failure);
    TFileDialog dialog = schemeOpenDialog(m_dir->path() + u'/');
    dialog.placesFolder = presets;
    dialog.placesLabel = QStringLiteral("Vorlagen");
    QVERIFY(!m_host.runFileDialog(dialog));
    QVERIFY2(names.contains(QStringLiteral("Vorlagen")), qPrintable(names.join(u',')));
    // The label replaces the folder's own name "schemes" in the side bar. The folder must not also
    // be listed a second time under that name.
    QVERIFY(!names.contains(QStringLiteral("schemes")));
    QCOMPARE(shownFolder, presets);
}

// A mistyped name in the open dialog is not taken: the dialog stays open.
void TestQtDialogs::schemeOpenNeedsExistingFile()
{
    bool stillOpen = false;
    bool openEnabled = true;
    QString warning;
    whenDialogOpens<QFileDialog>(
        [&](QFileDialog *dialog) {
            QLineEdit *edit = fileNameEdit(dialog);
            QVERIFY(edit);
            edit->setText(m_dir->path() + QStringLiteral("/fehlt.kwm"));
            // In ExistingFile mode Qt keeps Open disabled while the typed file does not exist.
            // That is why the test presses Return instead of clicking the button.
            openEnabled = dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Open)->isEnabled();
            // Enter in the name field gets Qt's own warning instead.
            whenDialogOpens<QMessageBox>(
                [&](QMessageBox *box) {
                    warning = box->text();
                    box->button(QMessageBox::Ok)->click();
                },
                &m_failure);
            QTest::keyClick(edit, Qt::Key_Return);
            // Checked after the warning has been answered. The dialog must still be showing, so
            // the wrong name is not taken.
            stillOpen = dialog->isVisible();
            clickStandardButton(dialog, QDialogButtonBox::Cancel);
        },
        &m_failure);
    TFileDialog dialog = schemeOpenDialog(m_dir->path() + u'/');
    QVERIFY(!m_host.runFileDialog(dialog));
    QVERIFY(!openEnabled);
    QVERIFY2(warning.contains(QStringLiteral("fehlt.kwm")), qPrintable(warning));
    QVERIFY(stillOpen);
    // The design had no file name and the run was cancelled, so the name stays empty.
    QCOMPARE(dialog.fileName, QString());
}

// "Alle Dateien" lists every file, also those without a dot, and choosing it
// leaves the proposed name alone instead of writing "pfeil.*" into it.
void TestQtDialogs::allFilesFilterKeepsTheName()
{
    const QString folder = m_dir->path();
    // A file with no dot in its name. It is listed only if "Alle Dateien" is applied as a real
    // match-all filter.
    QVERIFY(writeContent(folder + QStringLiteral("/ohnepunkt"), "x"));
    QString nameAfter;
    bool listsNameWithoutDot = false;
    whenDialogOpens<QFileDialog>(
        [&](QFileDialog *dialog) {
            QComboBox *combo = filterCombo(dialog);
            QVERIFY(combo);
            // As a user's pick in the list: Qt reacts to the activation.
            combo->setCurrentIndex(1);
            // setCurrentIndex emits neither activation signal, and Qt's dialog applies the filter
            // on activation. So both signals are sent by hand.
            emit combo->activated(1);
            emit combo->textActivated(combo->itemText(1));
            nameAfter = fileNameEdit(dialog)->text();
            auto *view = dialog->findChild<QListView *>(QStringLiteral("listView"));
            QVERIFY(view);
            const QModelIndex root = view->rootIndex();
            // The file system model fills in the background, so the test waits until the folder's
            // rows have arrived.
            QTRY_VERIFY(view->model()->rowCount(root) > 0);
            for (int row = 0; row < view->model()->rowCount(root); ++row)
                listsNameWithoutDot |= view->model()->index(row, 0, root).data().toString() == u"ohnepunkt";
            // Saves with the name left as the dialog shows it. The result proves that choosing the
            // filter did not change the name.
            clickStandardButton(dialog, QDialogButtonBox::Save);
        },
        &m_failure);
    TFileDialog dialog = pageSaveDialog();
    // The proposed name carries the folder, so the dialog opens there and shows only "pfeil.html"
    // in its field.
    dialog.fileName = folder + QStringLiteral("/pfeil.html");
    QVERIFY(m_host.runFileDialog(dialog));
    QCOMPARE(nameAfter, QStringLiteral("pfeil.html"));
    QVERIFY(listsNameWithoutDot);
    QCOMPARE(dialog.fileName, folder + QStringLiteral("/pfeil.html"));
    // Index 1 is "Alle Dateien". The confirmed filter is reported as its position in the design's
    // list.
    QCOMPARE(dialog.filterIndex, 1);
}

void TestQtDialogs::schemeSaveNeedsExistingFolder()
{
    const QString folder = m_dir->path();
    QString warning;
    bool stillOpen = false;
    whenDialogOpens<QFileDialog>(
        [&](QFileDialog *dialog) {
            // Registered before the accept. The missing folder warning opens inside the click that
            // typeAndAccept makes.
            whenDialogOpens<QMessageBox>(
                [&](QMessageBox *box) {
                    warning = box->text();
                    box->button(QMessageBox::Ok)->click();
                },
                &m_failure);
            // No extension is typed. The folder "fehlt" is what must be refused, whatever the name
            // would become.
            typeAndAccept(dialog, folder + QStringLiteral("/fehlt/neu"));
            stillOpen = dialog->isVisible();
            clickStandardButton(dialog, QDialogButtonBox::Cancel);
        },
        &m_failure);

    TFileDialog dialog = schemeSaveDialog(folder);
    QVERIFY(!m_host.runFileDialog(dialog));
    QVERIFY(stillOpen);
    // Qt's warning names the missing folder. It is checked against the full path, so a warning
    // about another folder would fail.
    QVERIFY2(warning.contains(folder + QStringLiteral("/fehlt")), qPrintable(warning));
    // After the cancel the record keeps its design name "neu.kwm", not the refused path.
    QCOMPARE(dialog.fileName, QStringLiteral("neu.kwm"));
}

void TestQtDialogs::overwritePrompt_data()
{
    QTest::addColumn<TFileDialog>("design");
    QTest::addColumn<bool>("asks");
    QTest::newRow("page save asks") << pageSaveDialog() << true;
    QTest::newRow("scheme save asks") << schemeSaveDialog(QString()) << true;
    QTest::newRow("scheme open does not") << schemeOpenDialog(QString()) << false;
}

void TestQtDialogs::overwritePrompt()
{
    QFETCH(TFileDialog, design);
    QFETCH(bool, asks);
    // The open design has no default extension, so "kwm" is used. For example, the page rows write
    // "da.html" and the scheme rows write "da.kwm".
    const QString existing = m_dir->filePath(QStringLiteral("da.") + (design.defaultExt.isEmpty()
                                                                         ? QStringLiteral("kwm")
                                                                         : design.defaultExt));
    QVERIFY(writeContent(existing, "alt"));

    bool asked = false;
    QPointer<QTimer> prompt;
    whenDialogOpens<QFileDialog>(
        [&](QFileDialog *dialog) {
            // The returned timer is kept so it can be removed later. nullptr goes in place of
            // m_failure because in the open row no box is expected to appear.
            prompt = whenDialogOpens<QMessageBox>(
                [&](QMessageBox *box) {
                    asked = true;
                    // Yes confirms the overwrite. In the open row this handler never runs, and
                    // asked stays false.
                    box->button(QMessageBox::Yes)->click();
                },
                nullptr);
            typeAndAccept(dialog, existing);
        },
        &m_failure);

    TFileDialog dialog = design;
    QVERIFY(m_host.runFileDialog(dialog));
    // Stops a prompt handler that never fired, so it cannot answer a box in a later row. QPointer
    // is null if the timer is already gone, and deleting null does nothing.
    delete prompt.data();
    QCOMPARE(asked, asks);
    QCOMPARE(dialog.fileName, existing);
    // The file still holds "alt". The dialog only hands back the name and writes nothing.
    QCOMPARE(contentOf(existing), QByteArray("alt"));
}


void TestQtDialogs::modernOptions_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK") << true;
    QTest::newRow("Abbrechen") << false;
}

// "Heutige Browser einstellen" as the program shows it, with the window's
// colour dialog opening inside it for the hover colour; every option for a
// site set in it reaches the document on OK, none on Abbrechen.
void TestQtDialogs::modernOptions()
{
    QFETCH(bool, ok);
    QString title;
    bool modal = false;
    whenDialogOpens<ModernOptionsDialog>(
        [&](ModernOptionsDialog *dialog) {
            title = dialog->windowTitle();
            modal = dialog->windowModality() == Qt::ApplicationModal;
            // The option widgets are found by object name and set directly. Where Qt reads only
            // typed input, the fields are typed into instead.
            dialog->findChild<QSpinBox *>(QStringLiteral("width"))->setValue(10);
            const auto choose = [dialog](const char *name, int index) {
                dialog->findChild<QComboBox *>(QLatin1String(name))->setCurrentIndex(index);
            };
            const auto type = [dialog](const char *name, const char *text) {
                auto *field = dialog->findChild<QLineEdit *>(QLatin1String(name));
                field->clear();
                QTest::keyClicks(field, QLatin1String(text));
            };
            // The combo indices are tied to the expected values below. For example, darkSwitch 2
            // must give DarkSwitch::Both and gutter 2 must give ScrollbarGutter::BothEdges.
            choose("scopeKind", 1);
            type("scope", ".sidebar");
            choose("heightKind", 1);
            dialog->findChild<QSpinBox *>(QStringLiteral("height"))->setValue(6);
            choose("darkSwitch", 2);
            type("darkSelector", ".dark");
            type("lightSelector", ".light");
            choose("varsKind", 1);
            type("vars", "sb");
            choose("moreContrast", 1);
            choose("gutter", 2);
            // The hover colour button opens the window's colour dialog inside this dialog's loop.
            // Its handler must therefore be registered before the click.
            whenDialogOpens<QColorDialog>(
                [](QColorDialog *colors) {
                    colors->setCurrentColor(QColor(0x12, 0x34, 0x56));
                    clickStandardButton(colors, QDialogButtonBox::Ok);
                },
                &m_failure);
            dialog->findChild<QPushButton *>(QStringLiteral("hoverColor"))->click();
            // OK or Abbrechen is pressed after the hover colour has been chosen, so Abbrechen also
            // has to drop a colour picked inside.
            buttonWithText(dialog, {ok ? "OK" : "Abbrechen"})->click();
        },
        &m_failure);

    TColorDialog colors;
    TFileDialog files;
    TModernOptionsDialog request{SchemeDocument{}, &colors, &files};
    QCOMPARE(m_host.runModernOptionsDialog(request), ok);
    QCOMPARE(title, QStringLiteral("Heutige Browser einstellen"));
    QVERIFY(modal);
    SchemeOptions expected;
    if (ok) {
        expected.width = 10;
        // QColor(0x12, 0x34, 0x56) becomes 0x00563412, with red in the low byte.
        expected.hover = ColorChoice::chosen(0x00563412);
        expected.scope = QStringLiteral(".sidebar");
        expected.height = 6;
        expected.darkSwitch = DarkSwitch::Both;
        expected.darkSelector = QStringLiteral(".dark");
        expected.lightSelector = QStringLiteral(".light");
        expected.vars = QStringLiteral("sb");
        expected.moreContrast = MoreContrast::Automatic;
        expected.gutter = ScrollbarGutter::BothEdges;
    }
    // On Abbrechen the options must equal a default SchemeOptions, so none of the settings made
    // leak into the document.
    QVERIFY(request.document.options == expected);
    // The options dialog must leave the scheme's colours at DefaultScheme either way.
    QVERIFY(request.document.colors == DefaultScheme);
}

// OK with a scope switched on and left empty: Qt's error box says so above
// the dialog, which stays open; typed in, OK takes it.
void TestQtDialogs::modernOptionsFault()
{
    QString told;
    bool openAfterwards = false;
    whenDialogOpens<ModernOptionsDialog>(
        [&](ModernOptionsDialog *dialog) {
            dialog->findChild<QComboBox *>(QStringLiteral("scopeKind"))->setCurrentIndex(1);
            // Registered before the first OK, which opens the error box inside its click.
            whenDialogOpens<QMessageBox>(
                [&](QMessageBox *box) {
                    told = box->text();
                    box->button(QMessageBox::Ok)->click();
                },
                &m_failure);
            // The first OK comes with the scope switched on and its field still empty, which makes
            // the dialog refuse.
            buttonWithText(dialog, {"OK"})->click();
            openAfterwards = dialog->isVisible();
            // keyClicks types into the scope field after the box has closed, so the second OK
            // finds it filled.
            QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("scope")), QStringLiteral("pre, .log"));
            buttonWithText(dialog, {"OK"})->click();
        },
        &m_failure);

    TColorDialog colors;
    TFileDialog files;
    TModernOptionsDialog request{SchemeDocument{}, &colors, &files};
    // The call returns true because the second OK was accepted. The earlier refusal does not end
    // the run.
    QVERIFY(m_host.runModernOptionsDialog(request));
    QCOMPARE(told, QStringLiteral("Der Bereich ist leer; erwartet wird eine Selektorliste wie \u201E.seitenleiste, pre\u201C."));
    QVERIFY(openAfterwards);
    QCOMPARE(request.document.options.scope, QStringLiteral("pre, .log"));
}

// Work that ends at once shows no dialog. Work that takes long shows
// "Webseite wird gelesen…" with Abbrechen after a moment while the event
// loop goes on; Abbrechen tells the work, and the call returns once the work
// has ended, the dialog gone.
void TestQtDialogs::busyWorkKeepsTheLoopRunning()
{
    // Searches every top-level widget for a visible progress dialog. It returns null when none is
    // shown, which all three checks rely on.
    auto shownProgress = [] {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *progress = qobject_cast<QProgressDialog *>(widget); progress && progress->isVisible())
                return progress;
        return static_cast<QProgressDialog *>(nullptr);
    };
    std::atomic<bool> cancelled{false};
    bool sawDialog = false;
    QTimer watch;
    // Polls every 5 ms while the quick work runs. A progress dialog that shows even briefly is
    // caught.
    QObject::connect(&watch, &QTimer::timeout, [&] { sawDialog = sawDialog || shownProgress(); });
    watch.start(5);
    bool ran = false;
    // Work that returns at once must run, leave cancelled false and never show the dialog.
    m_host.runBusy(QStringLiteral("Webseite wird gelesen\u2026"), [&] { ran = true; }, cancelled);
    QVERIFY(ran);
    QVERIFY(!cancelled);
    QVERIFY(!sawDialog);
    watch.stop();

    int ticks = 0;
    QString label, button;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        ++ticks;
        QProgressDialog *progress = shownProgress();
        // Acts only on the first sighting, when label is still empty. So the cancel button is
        // clicked once, and ticks go on counting.
        if (!progress || !label.isEmpty())
            return;
        const auto *text = progress->findChild<QLabel *>();
        auto *cancel = progress->findChild<QPushButton *>();
        label = text ? text->text() : QStringLiteral("(kein Text)");
        button = cancel ? cancel->text() : QStringLiteral("(kein Knopf)");
        if (cancel)
            cancel->click();
    });
    answer.start(20);
    bool toldInTime = false;
    m_host.runBusy(QStringLiteral("Webseite wird gelesen\u2026"), [&] {
        // Sleeps for at most 1000 × 10 ms, which is 10 s, and stops as soon as the cancel reaches
        // the flag. That flag is the only way out before the limit.
        for (int i = 0; i < 1000 && !cancelled; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // The flag is read inside the work, which shows that the cancel reached the work while it
        // was still running.
        toldInTime = cancelled;
    }, cancelled);
    answer.stop();
    QVERIFY(toldInTime);
    QCOMPARE(label, QStringLiteral("Webseite wird gelesen\u2026"));
    QCOMPARE(button, QStringLiteral("Abbrechen"));
    // The 20 ms timer can only tick while the event loop runs during the work. Waiting
    // busyDialogDelay should give about busyDialogDelay / 20 ticks before the dialog, and more
    // than half of that is required.
    QVERIFY2(ticks > QtDialogHost::busyDialogDelay / 20 / 2, qPrintable(QString::number(ticks)));
    // When runBusy returns, no progress dialog may still be showing.
    QVERIFY(!shownProgress());
}

QTEST_MAIN(TestQtDialogs)
#include "tst_qtdialogs.moc"
