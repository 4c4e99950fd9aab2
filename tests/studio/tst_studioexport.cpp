// The export forms in MyKolbrin Studio: a tab of the rules per form, live,
// the copy button taking the tab in view, and Exportieren… saving the form
// whose filter the author chose, every dialog answered by the stand-in host.
#include "exportform.h"
#include "rulespane.h"
#include "schemefile.h"
#include "studiotestwindow.h"
#include "studiowindow.h"
#include "workedpage.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

QByteArray readAll(const QString &fileName)
{
    // A missing file and an empty file both give an empty array, so callers compare only against
    // content that cannot be empty.
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The author types `name` and picks the filter `index`.
FakeDialogHost::FileAnswer confirmWithFilter(const QString &name, int index)
{
    // The lambda captures name and index by value so the answer outlives this call; returning true
    // accepts the dialog, as if the author pressed Save.
    return [name, index](TFileDialog &dialog) {
        dialog.fileName = name;
        dialog.filterIndex = index;
        return true;
    };
}

} // namespace

// One temporary folder serves the whole suite, holding both the settings and the files the cases
// write; a fresh window and host are made for each case.
class TestStudioExport : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    // Both are recreated in init and released in cleanup, in the order closeStudioWindow keeps.
    std::unique_ptr<FakeDialogHost> m_dialogs;
    std::unique_ptr<StudioWindow> m_window;

    // Names may hold non-ASCII letters, as "Grüne Leiste.kwm" does.
    QString path(const char *name) const { return m_folder.filePath(QString::fromUtf8(name)); }

    QAction *exportAction() const
    {
        // The export entry is looked for only in the Datei menu.
        for (QAction *menu : m_window->menuBar()->actions()) {
            if (menu->text() != u"&Datei")
                continue;
            const QList<QAction *> entries = menu->menu()->actions();
            for (qsizetype i = 0; i < entries.size(); ++i) {
                if (entries[i]->text() == QStringLiteral("E&xportieren\u2026")) {
                    // Its place: right after Speichern unter…
                    if (i == 0 || entries[i - 1]->text() != QStringLiteral("Speichern &unter\u2026"))
                        return nullptr;
                    // Returning null when the entry is out of place lets each QVERIFY(action)
                    // check both that the entry exists and where it stands.
                    return entries[i];
                }
            }
        }
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        // The settings must be redirected before the first window opens, which init does.
        QVERIFY(m_folder.isValid());
        keepStudioSettingsIn(m_folder);
    }

    void init() { openStudioWindow(m_dialogs, m_window); }
    void cleanup() { closeStudioWindow(m_dialogs, m_window); }

    // Each tab follows the document and the file's name; the copy button
    // takes the tab in view.
    void tabsFollowTheDocument()
    {
        SchemeDocument document;
        document.colors = workedScheme;
        document.options.look = SchemeLook::Flat;
        document.options.dark.kind = DarkVariant::Automatic;
        document.options.darkSwitch = DarkSwitch::Selector;
        const QString scheme = path("Grüne Leiste.kwm");
        // The scheme is saved and then opened so the window has a file name, and some forms use
        // that name.
        WriteSchemeDocument(scheme, document);
        QVERIFY(m_window->openFile(scheme));
        auto *tabs = m_window->rulesPane()->findChild<QTabWidget *>();
        QVERIFY(tabs);
        QStringList titles;
        for (int i = 0; i < tabs->count(); ++i)
            titles << tabs->tabText(i);
        QCOMPARE(titles, (QStringList{QStringLiteral("CSS"), QStringLiteral("CSS-Variablen"), QStringLiteral("SCSS"),
                                      QStringLiteral("Tailwind"), QStringLiteral("Tokens")}));
        // The loop assumes the tabs stand in the same order as allExportForms.
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            const QString expected = exportText(allExportForms[i], m_window->document(), m_window->fileName());
            QCOMPARE(m_window->rulesPane()->shownText(), expected);
            auto *pane = qobject_cast<QPlainTextEdit *>(tabs->widget(i));
            QVERIFY(pane && pane->isReadOnly());
            // The pane is compared after trimming, so its surrounding whitespace may differ from
            // the shown text; the clipboard below must match exactly.
            QCOMPARE(pane->toPlainText().trimmed(), expected.trimmed());
            QCOMPARE(m_window->rulesPane()->copyButton()->text(), titles.at(i) + QStringLiteral(" &kopieren"));
            m_window->rulesPane()->copyButton()->click();
            QCOMPARE(QApplication::clipboard()->text(), expected);
            QCOMPARE(m_window->rulesPane()->confirmation()->text(), QStringLiteral("In die Zwischenablage kopiert."));
        }
        // The loop left the last tab, Tokens, in view, and the automatic dark variant appears
        // there as "auto".
        QVERIFY(m_window->rulesPane()->shownText().contains(QStringLiteral("\"dark\": \"auto\"")));
        tabs->setCurrentIndex(2);
        // Switching tabs clears the confirmation that the last copy set.
        QVERIFY(m_window->rulesPane()->confirmation()->text().isEmpty());
        // The mixin is named after the file's base name, "Grüne Leiste", written here as
        // gruene-leiste.
        QVERIFY(m_window->rulesPane()->shownText().contains(QStringLiteral("@mixin scrollbar-gruene-leiste(")));
        // A change reaches every tab at once.
        SchemeDocument changed = m_window->document();
        changed.options.width = 10;
        m_window->changeDocument(changed, QStringLiteral("Breite"));
        // The SCSS tab is still in view and shows the new width without the file being reopened.
        QVERIFY(m_window->rulesPane()->shownText().contains(QStringLiteral("$width: 10px")));
    }

    void exportSavesTheChosenForm_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("css") << 0 << "a.css" << "a.css";
        // When the typed name has no suffix, the chosen filter's suffix is added; another typed
        // suffix is kept, as the tailwind row shows.
        QTest::newRow("vars, suffix added") << 1 << "b" << "b.css";
        QTest::newRow("scss") << 2 << "c.scss" << "c.scss";
        QTest::newRow("tailwind, another suffix kept") << 3 << "d.txt" << "d.txt";
        QTest::newRow("tokens, suffix added") << 4 << "e" << "e.tokens.json";
    }

    void exportSavesTheChosenForm()
    {
        QFETCH(int, filter);
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        SchemeDocument document;
        document.colors = workedScheme;
        document.options.scope = QStringLiteral(".seite");
        // The document is set through changeDocument, not a file, so the window has no file name;
        // that is why exportText gets an empty one below.
        m_window->changeDocument(document, QStringLiteral("Schema"));
        QAction *action = exportAction();
        QVERIFY(action);
        // One answer is queued for the one file dialog the export should open.
        m_dialogs->fileAnswers.push_back(confirmWithFilter(m_folder.filePath(typed), filter));
        action->trigger();
        QCOMPARE(m_dialogs->fileDialogs.size(), 1);
        const TFileDialog &dialog = *m_dialogs->fileDialogs.front();
        QCOMPARE(dialog.kind, TFileDialog::Kind::Save);
        QCOMPARE(dialog.filters.size(), 5);
        QCOMPARE(dialog.filters.at(2), QStringLiteral("SCSS-Datei (*.scss)"));
        // The save dialog carries the overwrite prompt for names typed with their suffix.
        QVERIFY(dialog.overwritePrompt);
        QCOMPARE(readAll(m_folder.filePath(saved)),
                 exportText(allExportForms[filter], m_window->document(), {}).toUtf8());
        // Nothing else was asked, and the document is as it was.
        QVERIFY(m_dialogs->messages.isEmpty());
        // Exporting must leave the window's document unchanged.
        QVERIFY(m_window->document() == document);
    }

    void exportCancelledOrRefused()
    {
        QAction *action = exportAction();
        QVERIFY(action);
        const QStringList before = QDir(m_folder.path()).entryList(QDir::Files);
        m_dialogs->fileAnswers.push_back(FakeDialogHost::cancelFile());
        action->trigger();
        // A cancelled dialog writes no file.
        QCOMPARE(QDir(m_folder.path()).entryList(QDir::Files), before);

        // A name without a suffix whose file with it is there: asked first,
        // No leaves the file.
        const QString there = path("da.scss");
        QFile file(there);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("alt");
        file.close();
        m_dialogs->fileAnswers.push_back(confirmWithFilter(path("da"), 2));
        // The suffix is added only after the dialog closes, so its own prompt never saw "da.scss";
        // the window asks itself, and No keeps the old content.
        m_dialogs->messageAnswers.push_back(MessageAnswer::No);
        action->trigger();
        QCOMPARE(m_dialogs->messages.size(), 1);
        QCOMPARE(m_dialogs->messages.front().text,
                 QStringLiteral("\u201Eda.scss\u201C gibt es schon. M\u00F6chten Sie die Datei ersetzen?"));
        QCOMPARE(readAll(there), QByteArray("alt"));
        m_dialogs->fileAnswers.push_back(confirmWithFilter(path("da"), 2));
        m_dialogs->messageAnswers.push_back(MessageAnswer::Yes);
        action->trigger();
        // Yes replaces the file with the SCSS form, which opens with this comment line.
        QVERIFY(readAll(there).startsWith("// Bildlaufleisten aus MyKolbrin"));

        // A folder that is not there: the error, named as every save names it.
        m_dialogs->fileAnswers.push_back(confirmWithFilter(path("kein/x.css"), 0));
        action->trigger();
        QCOMPARE(m_dialogs->errors.size(), 1);
        // The error names the full path the export tried to write.
        QVERIFY2(m_dialogs->errors.front().contains(path("kein/x.css")), qPrintable(m_dialogs->errors.front()));
    }
};

// QTEST_MAIN makes a QApplication, which the widgets and the clipboard need.
QTEST_MAIN(TestStudioExport)
#include "tst_studioexport.moc"
