// MyKolbrin Studio's window offscreen, every dialog answered by the stand-in
// host: typed colours, undo and redo, the question before changes would be
// lost, files opened, dropped and saved, the rules copied.
#include "colorfields.h"
#include "contrastpane.h"
#include "demopage.h"
#include "derive.h"
#include "firefoxpreview.h"
#include "modernoptionspanel.h"
#include "presetfolder.h"
#include "qtcolor.h"
#include "recentfiles.h"
#include "rulespane.h"
#include "schemefile.h"
#include "schemetesting.h"
#include "schemecheck.h"
#include "scrollbarpreview.h"
#include "stylerules.h"
#include "studiopreview.h"
#include "studiotestwindow.h"
#include "studiowindow.h"
#include "testfiles.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

// As in the preview tests, PreviewState must be a registered meta-type for the data column of
// viewMenuShowsTheStates.
Q_DECLARE_METATYPE(PreviewState)

namespace {

// Types into a field as the author does, key by key, after selecting all.
void typeInto(QLineEdit *field, const QString &text)
{
    // Focus comes first so the key events reach the field as from the keyboard; selecting all
    // makes the first key replace the old text.
    field->setFocus();
    field->selectAll();
    // keyClicks sends a press and release per character, so the document sees every partial text;
    // undoAndRedo still counts the whole word as one undo step.
    QTest::keyClicks(field, text);
}

// Pastes over the field's text: one edit, however long the text.
void pasteInto(QLineEdit *field, const QString &text)
{
    // This overwrites the application clipboard; copyingSaysSo clears it before its own check.
    QApplication::clipboard()->setText(text);
    field->setFocus();
    field->selectAll();
    // The paste shortcut inserts the whole text at once, so a value like "rgb(0 0 0 / 50%)" never
    // passes through half-typed forms.
    QTest::keySequence(field, QKeySequence::Paste);
}

void writeFile(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    // QVERIFY and QCOMPARE return only from this helper: a failure is recorded, but the calling
    // slot goes on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

// One temporary folder serves all slots; init and cleanup make the dialog host and the window
// afresh around each slot, so queued answers, undo stacks and titles do not carry over.
class TestStudioWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    // Answers are queued here before the action that opens a dialog; the questions, errors,
    // messages and URLs it received are read back afterwards.
    std::unique_ptr<FakeDialogHost> m_dialogs;
    std::unique_ptr<StudioWindow> m_window;

    // Every file the slots write or expect lies in the temporary folder; the name is taken as
    // UTF-8.
    QString path(const char *name) const { return m_folder.filePath(QString::fromUtf8(name)); }

private slots:
    void initTestCase()
    {
        // A failure in initTestCase stops the whole run, since none of the paths below could work
        // without the folder.
        QVERIFY(m_folder.isValid());
        keepStudioSettingsIn(m_folder);
    }

    // init and cleanup run before and after every slot, once per data row.
    void init() { openStudioWindow(m_dialogs, m_window); }
    void cleanup() { closeStudioWindow(m_dialogs, m_window); }

    void typedColour_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isColour");
        QTest::addColumn<TColor>("face");

        // The short form doubles each digit: #36c is #3366cc.
        QTest::newRow("#36c") << QStringLiteral("#36c") << true << web(0x3366CC);
        QTest::newRow("a name") << QStringLiteral("rebeccapurple") << true << web(0x663399);
        // 51, 102 and 204 are 0x33, 0x66 and 0xCC, the same colour as "#36c".
        QTest::newRow("rgb() in the space syntax") << QStringLiteral("rgb(51 102 204)") << true << web(0x3366CC);
        QTest::newRow("hsl()") << QStringLiteral("hsl(120deg 100% 25%)") << true << web(0x008000);
        // The slot works out this row's expected face itself, from the white background it sets.
        QTest::newRow("half transparent over the background")
            << QStringLiteral("rgb(0 0 0 / 50%)") << true << TColor(0);
        QTest::newRow("no colour") << QStringLiteral("blau") << false << TColor(0);
        // Each of the refused rows leaves the document as it was and puts a tooltip on the field.
        QTest::newRow("for the browser to resolve") << QStringLiteral("var(--marke)") << false << TColor(0);
        QTest::newRow("a second declaration") << QStringLiteral("red; color: blue") << false << TColor(0);
        QTest::newRow("two values") << QStringLiteral("red blue") << false << TColor(0);
    }
    void typedColour()
    {
        QFETCH(QString, text);
        QFETCH(bool, isColour);
        QFETCH(TColor, face);
        SchemeDocument white;
        // A white background comes first, as one undo step labelled "Hintergrund", so the
        // half-transparent row has a known colour to blend over.
        white.colors.Background = web(0xFFFFFF);
        m_window->changeDocument(white, QStringLiteral("Hintergrund"));
        const SchemeDocument before = m_window->document();

        pasteInto(m_window->colorFields()->field(TColorRole::Face), text);
        QLineEdit *field = m_window->colorFields()->field(TColorRole::Face);
        // The tooltip is the field's complaint: empty exactly when the text is taken as a colour.
        QCOMPARE(field->toolTip().isEmpty(), isColour);
        if (!isColour) {
            QCOMPARE(m_window->document(), before);
            // Leaving the field shows the colour that holds.
            m_window->colorFields()->field(TColorRole::Arrow)->setFocus();
            // The held face is written back as ColorToHtml renders it, and the tooltip is cleared
            // with it.
            QCOMPARE(field->text(), ColorToHtml(before.colors.Face));
            QVERIFY(field->toolTip().isEmpty());
            return;
        }
        // 50% of 255 is 127.5, which the expected value rounds to 128, 0x80, in each of red, green
        // and blue.
        if (text.contains(u'/'))
            face = web(0x808080); // black at half over white, channel by channel
        // Compared through ColorToRGB, so only the red, green and blue channels need to agree.
        QCOMPARE(ColorToRGB(m_window->document().colors.Face), ColorToRGB(face));
        // The rules and the contrast follow at once.
        QCOMPARE(m_window->rulesPane()->shownText(), modernStyleRules(m_window->document()));
        // The contrast pane shows one line per check line, in the same order, each opened by a
        // tick or a cross as linePassed says.
        const SchemeCheck check = checkScheme(m_window->document());
        const QStringList shown = m_window->contrastPane()->text().split(u'\n');
        QCOMPARE(shown.size(), check.lines.size());
        for (qsizetype i = 0; i < shown.size(); ++i)
            QCOMPARE(shown.at(i), (check.linePassed.at(i) ? QStringLiteral("\u2713 ") : QStringLiteral("\u2717 ")) + check.lines.at(i));
    }

    // Typing a colour key by key is one step back; a swatch's colour dialog
    // is another; redo brings both again.
    void undoAndRedo()
    {
        const SchemeDocument start = m_window->document();
        // Seven key presses, one undo step: the count of 2 below holds only if the typing merged.
        typeInto(m_window->colorFields()->field(TColorRole::Face), QStringLiteral("#336699"));
        const SchemeDocument typed = m_window->document();
        QCOMPARE(ColorToRGB(typed.colors.Face), ColorToRGB(web(0x336699)));

        // The answer is queued before the click that opens the colour dialog, which takes the
        // first queued answer.
        m_dialogs->colorAnswers.push_back(FakeDialogHost::confirmColor(web(0xFFCC00)));
        m_window->colorFields()->swatch(TColorRole::Arrow)->click();
        const SchemeDocument chosen = m_window->document();
        QCOMPARE(chosen.colors.Arrow, web(0xFFCC00));
        QCOMPARE(m_window->undoStack().count(), 2);

        // Undo walks back in reverse: first the swatch's colour, then the typed one.
        m_window->undoStack().undo();
        QCOMPARE(m_window->document(), typed);
        m_window->undoStack().undo();
        QCOMPARE(m_window->document(), start);
        // The field's text follows the document on undo, not just the stored colour.
        QCOMPARE(m_window->colorFields()->field(TColorRole::Face)->text(), ColorToHtml(start.colors.Face));
        m_window->undoStack().redo();
        m_window->undoStack().redo();
        QCOMPARE(m_window->document(), chosen);
    }

    // The options form changes the document live: each field a step of its
    // own, typing in one field one step; a scope half typed waits with its
    // sentence and changes nothing; undo shows the fields as they were.
    void optionsUndoFieldByField()
    {
        // Tab 1 of the form holds the options panel.
        m_window->formTabs()->setCurrentIndex(1);
        ModernOptionsPanel *panel = m_window->optionsPanel();
        const SchemeDocument start = m_window->document();

        // The panel's controls are found by object name; a renamed control fails the QVERIFY
        // below.
        auto *look = panel->findChild<QComboBox *>(QStringLiteral("look"));
        auto *scopeKind = panel->findChild<QComboBox *>(QStringLiteral("scopeKind"));
        auto *scope = panel->findChild<QLineEdit *>(QStringLiteral("scope"));
        QVERIFY(look && scopeKind && scope);
        look->setFocus();
        // Index 1 of the look box is Flat.
        look->setCurrentIndex(1);
        QCOMPARE(m_window->document().options.look, SchemeLook::Flat);
        const SchemeDocument flat = m_window->document();

        scopeKind->setFocus();
        // Choosing the scope kind leaves no step of its own: one undo below goes back past both it
        // and the typed scope to flat.
        scopeKind->setCurrentIndex(1);
        // "a{" is refused and the fault line says so; the next text replaces it because typeInto
        // selects all first.
        typeInto(scope, QStringLiteral("a{"));
        QVERIFY2(m_window->optionsFaultLine()->text().contains(QStringLiteral("Der Bereich")),
                 qPrintable(m_window->optionsFaultLine()->text()));
        typeInto(scope, QStringLiteral(".sidebar"));
        // An accepted scope clears the fault line.
        QVERIFY(m_window->optionsFaultLine()->text().isEmpty());
        QCOMPARE(m_window->document().options.scope, QStringLiteral(".sidebar"));
        // The rules pane shows the scoped selector at once.
        QVERIFY(m_window->rulesPane()->shownText().contains(QStringLiteral(".sidebar::-webkit-scrollbar")));

        m_window->undoStack().undo();
        QCOMPARE(m_window->document(), flat);
        // Undo puts the controls back too: the kind box shows 0 again.
        QCOMPARE(scopeKind->currentIndex(), 0);
        m_window->undoStack().undo();
        QCOMPARE(m_window->document(), start);
        QCOMPARE(look->currentIndex(), 0);
        m_window->undoStack().redo();
        m_window->undoStack().redo();
        // Redo brings the controls back with the document, the typed scope included.
        QCOMPARE(scope->text(), QStringLiteral(".sidebar"));
        QCOMPARE(scopeKind->currentIndex(), 1);
    }

    void titleNamesTheFileAndMarksChanges()
    {
        // "[*]" is Qt's place for the modified mark, shown while isWindowModified is true;
        // Unbenannt names a document without a file.
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Unbenannt[*] \u2013 MyKolbrin Studio"));
        QVERIFY(!m_window->isWindowModified());
        typeInto(m_window->colorFields()->field(TColorRole::Face), QStringLiteral("red"));
        QVERIFY(m_window->isWindowModified());

        // A document without a file asks for a name when saved; the host answers with marke.kwm in
        // the folder.
        m_dialogs->fileAnswers.push_back(FakeDialogHost::confirmFile(path("marke.kwm")));
        QVERIFY(m_window->save());
        QCOMPARE(m_window->windowTitle(), QStringLiteral("marke.kwm[*] \u2013 MyKolbrin Studio"));
        QVERIFY(!m_window->isWindowModified());
        // The file holds exactly SchemeDocumentBytes of the document.
        QCOMPARE(contentOf(path("marke.kwm")), SchemeDocumentBytes(m_window->document()));
        // Undoing past the save is a change again.
        m_window->undoStack().undo();
        // Moving off the saved point on the undo stack marks the window modified again.
        QVERIFY(m_window->isWindowModified());
    }

    // Closing with unsaved changes asks; Speichern saves and closes,
    // Verwerfen closes and leaves the file, Abbrechen keeps everything.
    void closeQuestion_data()
    {
        // The answer travels as an int and is cast back to SaveAnswer, so this enum needs no
        // meta-type.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("saved");
        QTest::newRow("Speichern") << int(SaveAnswer::Save) << true << true;
        QTest::newRow("Verwerfen") << int(SaveAnswer::Discard) << true << false;
        QTest::newRow("Abbrechen") << int(SaveAnswer::Cancel) << false << false;
    }
    void closeQuestion()
    {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        QFETCH(bool, saved);
        const QString fileName = path("frage.kwm");
        // The document comes from a real file, so Speichern has a file to write to.
        WriteSchemeDocument(fileName, SchemeDocument{});
        QVERIFY(m_window->openFile(fileName));
        const QByteArray before = contentOf(fileName);
        typeInto(m_window->colorFields()->field(TColorRole::Face), QStringLiteral("#123456"));
        const SchemeDocument changed = m_window->document();

        m_dialogs->saveAnswers.push_back(SaveAnswer(answer));
        // close() returns whether the window actually closed.
        QCOMPARE(m_window->close(), closes);
        // The question is asked once and names the file by its name alone, not its path.
        QCOMPARE(m_dialogs->saveQuestions, QStringList{QStringLiteral("frage.kwm")});
        // Only Speichern changes the bytes on disk; the others leave them as the open read them.
        QCOMPARE(contentOf(fileName), saved ? SchemeDocumentBytes(changed) : before);
        if (!closes) {
            QVERIFY(m_window->isVisible());
            QCOMPARE(m_window->document(), changed);
            QVERIFY(m_window->isWindowModified());
        }
    }

    // Neu and Öffnen ask the same question; Abbrechen keeps the document.
    void replacingAsksFirst()
    {
        typeInto(m_window->colorFields()->field(TColorRole::Face), QStringLiteral("#123456"));
        const SchemeDocument changed = m_window->document();
        m_dialogs->saveAnswers.push_back(SaveAnswer::Cancel);
        // Abbrechen leaves newDocument before anything is replaced.
        m_window->newDocument();
        QCOMPARE(m_window->document(), changed);
        m_dialogs->saveAnswers.push_back(SaveAnswer::Cancel);
        m_window->openDocument();
        QCOMPARE(m_window->document(), changed);
        // The open dialog is never shown: the question comes first, and Abbrechen ends it.
        QVERIFY(m_dialogs->fileDialogs.isEmpty());

        m_dialogs->saveAnswers.push_back(SaveAnswer::Discard);
        m_window->newDocument();
        // Verwerfen leaves a default document, unmarked, with an empty undo stack, so the replaced
        // document cannot be undone back.
        QCOMPARE(m_window->document(), SchemeDocument{});
        QVERIFY(!m_window->isWindowModified());
        QCOMPARE(m_window->undoStack().count(), 0);
    }

    // A file that cannot be read says so, naming it, and nothing changes;
    // a failed save keeps the changes unsaved.
    void faultsAreToldAndLoseNothing()
    {
        const SchemeDocument start = m_window->document();
        // fehlt.kwm was never written, so opening it fails.
        QVERIFY(!m_window->openFile(path("fehlt.kwm")));
        QCOMPARE(m_dialogs->errors.size(), 1);
        QVERIFY2(m_dialogs->errors.front().contains(QStringLiteral("fehlt.kwm")), qPrintable(m_dialogs->errors.front()));
        QCOMPARE(m_window->document(), start);

        typeInto(m_window->colorFields()->field(TColorRole::Face), QStringLiteral("#123456"));
        // The folder kein-ordner does not exist, so writing fails.
        m_dialogs->fileAnswers.push_back(FakeDialogHost::confirmFile(path("kein-ordner/a.kwm")));
        QVERIFY(!m_window->save());
        QCOMPARE(m_dialogs->errors.size(), 2);
        QVERIFY(m_window->isWindowModified());
        // A failed save does not take the file's name: the title still says Unbenannt.
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Unbenannt[*] \u2013 MyKolbrin Studio"));
    }

    // A scheme dropped on the window opens; a page dropped is read as a page,
    // one step to undo.
    void droppedFiles()
    {
        SchemeDocument green;
        green.colors.Face = web(0x3E6B32);
        WriteSchemeDocument(path("gruen.kwm"), green);
        // scrollbar-color gives the thumb first and the track second; the checks below read them
        // as Face and Scrollbar.
        writeFile(path("seite.html"),
                  "<!DOCTYPE html><style>html { scrollbar-color: #aa0000 #eeeeee; }</style>");

        const auto drop = [this](const QString &fileName) {
            // The MIME data lives on the stack through both events, which only point to it.
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(fileName)});
            // The window must accept the drag-enter, as a real drop is only delivered after that;
            // here both events are sent directly.
            QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(m_window.get(), &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(m_window.get(), &dropped);
        };
        drop(path("gruen.kwm"));
        // A dropped scheme becomes the document and names the window after the file.
        QCOMPARE(m_window->document(), green);
        QCOMPARE(m_window->documentName(), QStringLiteral("gruen.kwm"));

        m_dialogs->messageAnswers.push_back(MessageAnswer::Ok); // what the page left at its default
        drop(path("seite.html"));
        QCOMPARE(ColorToRGB(m_window->document().colors.Face), ColorToRGB(web(0xAA0000)));
        QCOMPARE(ColorToRGB(m_window->document().colors.Scrollbar), ColorToRGB(web(0xEEEEEE)));
        // A dropped page changes the colours but keeps the document's name, unlike a dropped
        // scheme.
        QCOMPARE(m_window->documentName(), QStringLiteral("gruen.kwm"));
        // One undo takes back the whole page import.
        m_window->undoStack().undo();
        QCOMPARE(m_window->document(), green);
    }

    void recentFiles_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QStringList>("after");
        // A first entry makes a list of one.
        QTest::newRow("first") << QStringList() << QStringLiteral("/a.kwm") << QStringList{QStringLiteral("/a.kwm")};
        // Reopening an entry moves it to the top without a second copy.
        QTest::newRow("again moves to the top")
            << QStringList{QStringLiteral("/a.kwm"), QStringLiteral("/b.kwm")} << QStringLiteral("/b.kwm") << QStringList{QStringLiteral("/b.kwm"), QStringLiteral("/a.kwm")};
        // The list keeps eight: with /1 to /8 listed, opening /9 puts it first and drops /8, the
        // oldest.
        QTest::newRow("the oldest goes")
            << QStringList{QStringLiteral("/1"), QStringLiteral("/2"), QStringLiteral("/3"), QStringLiteral("/4"), QStringLiteral("/5"), QStringLiteral("/6"), QStringLiteral("/7"), QStringLiteral("/8")} << QStringLiteral("/9")
            << QStringList{QStringLiteral("/9"), QStringLiteral("/1"), QStringLiteral("/2"), QStringLiteral("/3"), QStringLiteral("/4"), QStringLiteral("/5"), QStringLiteral("/6"), QStringLiteral("/7")};
    }
    void recentFiles()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, opened);
        QFETCH(QStringList, after);
        // withRecentFile is a plain function of the list and the path; the window plays no part.
        QCOMPARE(withRecentFile(before, opened), after);
    }

    // Every menu's letters are its own; on each page of the form, the
    // labels' letters, the tabs', the menu bar's and the copy button's are
    // all different, so Alt and a letter always lead to one control.
    void lettersDoNotClash()
    {
        const auto letterOf = [](const QString &text) -> QChar {
            // An ampersand not preceded by another marks the letter; "&&" is a literal ampersand
            // and yields none. For "&Datei" the letter is 'd'.
            static const QRegularExpression mnemonic(QStringLiteral("(?<!&)&([^&])"));
            const QRegularExpressionMatch found = mnemonic.match(text);
            // A null QChar means the text has no letter.
            return found.hasMatch() ? found.captured(1).at(0).toLower() : QChar();
        };
        QString alwaysThere;
        for (QAction *menuAction : m_window->menuBar()->actions()) {
            // The menu bar's own letters count as reachable on every page of the form.
            alwaysThere += letterOf(menuAction->text());
            QString letters;
            for (QAction *entry : menuAction->menu()->actions()) {
                if (entry->isSeparator())
                    continue;
                const QChar letter = letterOf(entry->text());
                // Every entry other than a separator must have a letter, distinct within its own
                // menu.
                QVERIFY2(!letter.isNull(), qPrintable(entry->text()));
                QVERIFY2(!letters.contains(letter), qPrintable(entry->text()));
                letters += letter;
            }
        }
        // Four menus, in this order, with the letters d, b, a and h.
        QCOMPARE(alwaysThere, QStringLiteral("dbah"));
        QTabWidget *tabs = m_window->formTabs();
        QVERIFY(m_window->optionsPanel()); // the form is made when first needed
        // The tabs' letters and the copy button's join them, as these controls are there whichever
        // page is shown.
        for (int i = 0; i < tabs->count(); ++i)
            alwaysThere += letterOf(tabs->tabText(i));
        alwaysThere += letterOf(m_window->rulesPane()->copyButton()->text());
        for (int i = 0; i < tabs->count(); ++i) {
            // Each page starts from the shared letters and adds its labels' letters one by one.
            QString letters = alwaysThere;
            int labelled = 0;
            for (QLabel *label : tabs->widget(i)->findChildren<QLabel *>()) {
                const QChar letter = letterOf(label->text());
                if (letter.isNull())
                    continue;
                QVERIFY2(!letters.contains(letter), qPrintable(label->text()));
                // A label with a letter must have a buddy, the control that Alt and the letter
                // move the focus to.
                QVERIFY2(label->buddy(), qPrintable(label->text()));
                letters += letter;
                ++labelled;
            }
            // Each page labels at least as many controls as there are colour roles.
            QVERIFY2(labelled >= colorRoleCount, qPrintable(tabs->tabText(i)));
        }
    }

    // Each entry of "Ansicht" shows every thumb in its state, one entry
    // checked at a time, whatever the document does next.
    void viewMenuShowsTheStates_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<PreviewState>("state");
        QTest::newRow("in Ruhe") << 0 << PreviewState::Rest;
        QTest::newRow("unter dem Zeiger") << 1 << PreviewState::Hover;
        QTest::newRow("gedr\u00FCckt") << 2 << PreviewState::Pressed;
    }

    void viewMenuShowsTheStates()
    {
        QFETCH(int, entry);
        QFETCH(PreviewState, state);
        SchemeDocument flat;
        flat.options.look = SchemeLook::Flat;
        flat.options.hover = ColorChoice::chosen(0x2060A0);
        flat.options.active = ColorChoice::chosen(0x103050);
        const QList<QAction *> entries = m_window->previewStateActions();
        // Three entries; the first is checked when the window opens.
        QCOMPARE(entries.size(), 3);
        QVERIFY(entries.first()->isChecked());
        // The state is chosen before the document changes, so the checks below show that it
        // survives a new document.
        entries[entry]->trigger();
        m_window->changeDocument(flat, QStringLiteral("Aussehen"));
        // The entries act as an exclusive group: only the triggered one stays checked.
        for (int k = 0; k < entries.size(); ++k)
            QCOMPARE(entries[k]->isChecked(), k == entry);
        StudioPreview *preview = m_window->preview();
        QCOMPARE(preview->shownState(), state);

        // Indexed by entry: for Blink, the face at rest, then the chosen hover and active colours.
        const TColor expected[] = {flat.colors.Face, flat.options.hover.color, flat.options.active.color};
        const firefox::ThumbState firefoxStates[] = {firefox::ThumbState::Rest, firefox::ThumbState::Hover,
                                                     firefox::ThumbState::Active};
        ScrollbarPreview *blink = preview->pageBlink(StudioPreview::Column::Light);
        FirefoxScrollbarPreview *firefoxPicture = preview->pageFirefox(StudioPreview::Column::Light);
        // Each picture is grabbed on its own, so its part rectangles index the grab directly,
        // without mapTo.
        const QImage blinkGrab = blink->grab().toImage();
        const QImage firefoxGrab = firefoxPicture->grab().toImage();
        QCOMPARE(blinkGrab.pixelColor(blink->partRect(ScrollbarPreview::Part::VerticalThumb).center()),
                 resolvedColor(expected[entry]));
        // Firefox derives every state from the face, as in the preview tests.
        QCOMPARE(firefoxGrab.pixelColor(
                     firefoxPicture->thumbRect(FirefoxScrollbarPreview::Part::VerticalThumb).center().toPoint()),
                 firefox::thumbColor(resolvedColor(flat.colors.Face), firefoxStates[entry]));
        // Resets the forced state through the menu.
        entries.first()->trigger();
        QCOMPARE(preview->shownState(), PreviewState::Rest);
    }

    // Each command of the Datei menu that changes the document is one step
    // to undo; the file's name stays.
    void fileCommandsChangeTheDocument()
    {
        // The same thumb-and-track form as the dropped page, here in a style sheet.
        writeFile(path("seite.css"), "html { scrollbar-color: #224466 #ddeeff; }");
        const SchemeDocument start = m_window->document();

        m_dialogs->fileAnswers.push_back(FakeDialogHost::confirmFile(path("seite.css")));
        m_dialogs->messageAnswers.push_back(MessageAnswer::Ok); // what the sheet left at its default
        m_window->importFromPage();
        // The import shows exactly one message, the one answered above.
        QCOMPARE(m_dialogs->messages.size(), 1);
        QCOMPARE(ColorToRGB(m_window->document().colors.Face), ColorToRGB(web(0x224466)));

        m_dialogs->colorAnswers.push_back(FakeDialogHost::confirmColor(web(0x3366CC)));
        m_window->deriveFromColor();
        // Deriving replaces all colours with deriveScheme's result for the chosen colour.
        QCOMPARE(m_window->document().colors, deriveScheme(web(0x3366CC)));

        const QString preset = QDir(presetFolder()).filePath(QStringLiteral("wald.kwm"));
        // The preset must be in presetFolder(); a failure names the path looked in.
        QVERIFY2(QFile::exists(preset), qPrintable(preset));
        m_window->applyPreset(preset);
        // Applying a preset makes the whole document equal to the file's, options included.
        QCOMPARE(m_window->document(), LoadSchemeDocument(preset).document);

        QCOMPARE(m_window->undoStack().count(), 3);
        // None of the three binds the document to a file, so the name stays Unbenannt.
        QCOMPARE(m_window->documentName(), QStringLiteral("Unbenannt"));
        for (int i = 0; i < 3; ++i)
            m_window->undoStack().undo();
        QCOMPARE(m_window->document(), start);
    }

    // Alte Seite modernisieren… stands after Aus Webseite übernehmen…; it
    // changes the page, in place as the save dialog's preset has it, and
    // never the document; a save that fails is the error box, the page as
    // it was.
    void modernizeOldPageFromTheFileMenu()
    {
        QMenu *file = nullptr;
        // Menus are found by their text, ampersand included.
        for (QAction *action : m_window->menuBar()->actions())
            if (action->text() == QStringLiteral("&Datei"))
                file = action->menu();
        QVERIFY(file);
        const QList<QAction *> entries = file->actions();
        qsizetype at = -1;
        // The loop keeps the last match; at must then be past the first entry so that at - 1
        // exists.
        for (qsizetype i = 0; i < entries.size(); ++i)
            if (entries.at(i)->text() == QStringLiteral("A&lte Seite modernisieren\u2026"))
                at = i;
        QVERIFY(at > 0);
        QCOMPARE(entries.at(at - 1)->text(), QStringLiteral("Aus &Webseite \u00FCbernehmen\u2026"));

        // The body holds bytes that are not valid UTF-8 and must come back byte for byte; the
        // literal is split after \xdf because 'e' is a hex digit and would otherwise join the
        // escape.
        const QByteArray old("<html><body style=\"scrollbar-face-color: #336699\">\n<p>Gr\xfc\xdf" "e</p>\n</body></html>\n");
        writeFile(path("alt.html"), old);
        writeFile(path("gesperrt.html"), old);
        // Read-only for owner, group and others, so the write in place fails.
        QVERIFY(QFile::setPermissions(path("gesperrt.html"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        const SchemeDocument start = m_window->document();

        // The first answer picks the old page in the open dialog; the second accepts the save
        // dialog untouched, so the name it was offered is the one written.
        m_dialogs->fileAnswers.push_back(FakeDialogHost::confirmFile(path("alt.html")));
        m_dialogs->fileAnswers.push_back([](TFileDialog &) { return true; }); // the preset: the page itself
        m_dialogs->messageAnswers.push_back(MessageAnswer::Ok);
        entries.at(at)->trigger();
        QCOMPARE(m_dialogs->fileNamesOffered.size(), 2);
        // The save dialog, the second one, was offered the page's own path.
        QCOMPARE(m_dialogs->fileNamesOffered.at(1), path("alt.html"));
        QCOMPARE(m_dialogs->messages.size(), 1);
        // One old property was replaced; the path appears with native separators.
        QCOMPARE(m_dialogs->messages.front().text,
                 QStringLiteral("\"%1\": 1 alte Eigenschaft ersetzt, Regeln f\u00FCr die ganze Seite eingef\u00FCgt.")
                     .arg(QDir::toNativeSeparators(path("alt.html"))));
        const QByteArray after = contentOf(path("alt.html"));
        QVERIFY(after.startsWith("<html>"));
        // The old face #336699 comes back in its short form #369.
        QVERIFY(after.contains("scrollbar-color: #369 "));
        // The body, its non-UTF-8 bytes included, follows the inserted style unchanged.
        QVERIFY(after.contains("</style>\n<body>\n<p>Gr\xfc\xdf" "e</p>\n</body></html>\n"));

        m_dialogs->fileAnswers.push_back(FakeDialogHost::confirmFile(path("gesperrt.html")));
        // No message answer is queued: this failure shows an error box, not the report.
        m_dialogs->fileAnswers.push_back([](TFileDialog &) { return true; });
        entries.at(at)->trigger();
        QCOMPARE(m_dialogs->errors.size(), 1);
        QVERIFY2(m_dialogs->errors.front().contains(u"kann nicht erstellt werden"), qPrintable(m_dialogs->errors.front()));
        QCOMPARE(contentOf(path("gesperrt.html")), old);

        QCOMPARE(m_window->document(), start);
        QCOMPARE(m_window->undoStack().count(), 0);
        // allAnswered: every queued answer was used, none left over.
        QVERIFY(m_dialogs->allAnswered());
    }

    // A page with colours for several scopes asks which one; the scope
    // taken comes into the document as one step to undo, Abbrechen adds no
    // step.
    void pageWithScopesAsksWhichOne()
    {
        // Two thumb rules with different selectors, so the page offers two scopes; the second is a
        // selector list.
        writeFile(path("bereiche.html"), "<!DOCTYPE html><style>\n"
                                         ".sidebar::-webkit-scrollbar-thumb { background: #3366cc }\n"
                                         "pre::-webkit-scrollbar-thumb, .log::-webkit-scrollbar-thumb"
                                         " { background: #cc6633 }\n"
                                         "</style>");
        const SchemeDocument start = m_window->document();
        // nullopt answers the choice with Abbrechen; importPageFile then returns false.
        m_dialogs->itemAnswers.push_back(std::nullopt);
        QVERIFY(!m_window->importPageFile(path("bereiche.html")));
        QCOMPARE(m_dialogs->itemQuestions.size(), 1);
        // The scopes are offered in the page's order, a selector list as one item.
        QCOMPARE(m_dialogs->itemQuestions.first().items,
                 (QStringList{QStringLiteral(".sidebar"), QStringLiteral("pre, .log")}));
        QCOMPARE(m_window->document(), start);
        QCOMPARE(m_window->undoStack().count(), 0);

        // Index 1 takes the second item.
        m_dialogs->itemAnswers.push_back(1);
        m_dialogs->messageAnswers.push_back(MessageAnswer::Ok); // what the scope left at its default
        QVERIFY(m_window->importPageFile(path("bereiche.html")));
        QCOMPARE(m_window->document().options.scope, QStringLiteral("pre, .log"));
        QCOMPARE(ColorToRGB(m_window->document().colors.Face), ColorToRGB(web(0xCC6633)));
        QCOMPARE(m_window->undoStack().count(), 1);
        QVERIFY(m_dialogs->allAnswered());
    }

    void showInBrowserHandsOverTheDemoPage()
    {
        m_window->showInBrowser();
        // The demo page is handed over as a file URL; its bytes are BuildDemoPage's text in UTF-8.
        QCOMPARE(m_dialogs->urls.size(), 1);
        const QString page = m_dialogs->urls.front().toLocalFile();
        QCOMPARE(contentOf(page), BuildDemoPage(m_window->document()).toUtf8());
    }

    // Datei, "Auf eigener Seite ansehen…": the page chosen in the open
    // dialog, copied with the rules into the preview's folder and handed to
    // the browser, the page itself as it was; a file that is no page is an
    // error and opens nothing.
    void ownPageFromTheFileMenu()
    {
        // The entry is found by its exact text in the Datei menu.
        QAction *own = nullptr;
        for (QAction *action : m_window->menuBar()->actions())
            if (action->text() == QStringLiteral("&Datei"))
                for (QAction *entry : action->menu()->actions())
                    if (entry->text() == QStringLiteral("Auf ei&gener Seite ansehen\u2026"))
                        own = entry;
        QVERIFY(own);
        SchemeDocument document;
        document.colors.Face = web(0x3E6B32);
        // A scope with a non-ASCII character, so the checks below see it kept as UTF-8 bytes in
        // the copy.
        document.options.scope = QStringLiteral(".k\u00E4sten");
        m_window->changeDocument(document, QStringLiteral("Farbe"));
        const QByteArray page("<html><head><meta charset=utf-8><title>K\xC3\xA4sten</title></head>"
                              "<body class=k\xC3\xA4sten></body></html>");
        QVERIFY(writeContent(path("seite.html"), page));
        // notiz.html is plain text with no HTML element.
        QVERIFY(writeContent(path("notiz.html"), "Nur eine Notiz."));

        m_dialogs->fileAnswers.push_back(FakeDialogHost::confirmFile(path("seite.html")));
        own->trigger();
        QCOMPARE(m_dialogs->fileDialogs.size(), 1);
        QCOMPARE(m_dialogs->fileDialogs.front()->kind, TFileDialog::Kind::Open);
        // One open dialog, with the HTML filter first and all files second.
        QCOMPARE(m_dialogs->fileDialogs.front()->filters,
                 (QStringList{QStringLiteral("HTML-Seiten (*.html *.htm *.xhtml)"), QStringLiteral("Alle Dateien (*)")}));
        QVERIFY(m_dialogs->errors.empty());
        QCOMPARE(m_dialogs->urls.size(), 1);
        const QString copy = m_dialogs->urls.front().toLocalFile();
        QVERIFY(copy.endsWith(QStringLiteral("/eigene-seite.html")));
        // The base points at the chosen page's folder as a percent-encoded file URL, so relative
        // links in the copy resolve as in the page.
        const QByteArray base = "<base href=\"" + QUrl::fromLocalFile(m_folder.path() + u'/').toEncoded() + "\" />";
        const QByteArray bytes = contentOf(copy);
        // The base goes right after the charset meta, before the title; the style block ends the
        // head.
        QVERIFY(bytes.startsWith("<html><head><meta charset=utf-8>" + base + "<title>K\xC3\xA4sten</title><style>\n"));
        QVERIFY(bytes.contains(".k\xC3\xA4sten::-webkit-scrollbar-thumb,"));
        // The old-style face property is written too, in lowercase hex.
        QVERIFY(bytes.contains("scrollbar-face-color: #3e6b32;"));
        QVERIFY(bytes.endsWith("\n</style></head><body class=k\xC3\xA4sten></body></html>"));
        QCOMPARE(contentOf(path("seite.html")), page);

        m_dialogs->fileAnswers.push_back(FakeDialogHost::confirmFile(path("notiz.html")));
        own->trigger();
        // No second URL: the note is refused before anything is handed over.
        QCOMPARE(m_dialogs->urls.size(), 1);
        QCOMPARE(m_dialogs->errors.size(), 1);
        QCOMPARE(m_dialogs->errors.front(), QStringLiteral("Die Seite \"%1\" ist keine HTML-Seite: Sie enth\u00E4lt "
                                                           "kein einziges HTML-Element")
                                                .arg(path("notiz.html")));

        // Abbrechen in the dialog: nothing.
        m_dialogs->fileAnswers.push_back(FakeDialogHost::cancelFile());
        own->trigger();
        // Still one URL and one error from before.
        QCOMPARE(m_dialogs->urls.size(), 1);
        QCOMPARE(m_dialogs->errors.size(), 1);
    }

    // The entries of the menus that the other tests do not reach through
    // their functions: Zuletzt geöffnet, Beenden, Über.
    void recentMenuQuitAndAbout()
    {
        SchemeDocument green;
        green.colors.Face = web(0x3E6B32);
        WriteSchemeDocument(path("zuletzt.kwm"), green);
        QVERIFY(m_window->openFile(path("zuletzt.kwm")));
        QVERIFY(m_window->openFile(path("zuletzt.kwm")));
        // This Verwerfen answers the question the recent entry asks below, after the change made
        // next.
        m_dialogs->saveAnswers.push_back(SaveAnswer::Discard);
        m_window->changeDocument(SchemeDocument{}, QStringLiteral("zur\u00FCck"));

        const auto menuNamed = [this](const QString &title) -> QMenu * {
            for (QAction *action : m_window->menuBar()->actions())
                if (action->text() == title)
                    return action->menu();
            return nullptr;
        };
        QMenu *file = menuNamed(QStringLiteral("&Datei"));
        QVERIFY(file);
        QMenu *recent = nullptr;
        QAction *quit = nullptr;
        for (QAction *action : file->actions()) {
            if (action->menu() && action->text() == QStringLiteral("&Zuletzt ge\u00F6ffnet"))
                recent = action->menu();
            if (action->text() == QStringLiteral("B&eenden"))
                quit = action;
        }
        QVERIFY(recent && quit);
        // Beenden uses the platform's standard quit shortcut.
        QCOMPARE(quit->shortcut(), QKeySequence(QKeySequence::Quit));
        // The entries are read right after this signal, without showing the menu, so the list is
        // filled when the menu is about to show.
        emit recent->aboutToShow();
        // Opened twice, listed once, by its full name, with a number as its letter.
        QCOMPARE(recent->actions().size(), 1);
        QCOMPARE(recent->actions().front()->text(),
                 QStringLiteral("&1 ") + QDir::toNativeSeparators(QFileInfo(path("zuletzt.kwm")).absoluteFilePath()));
        recent->actions().front()->trigger();
        // Opening from the list asks first, as Öffnen does; the queued Verwerfen answers it.
        QCOMPARE(m_dialogs->saveQuestions.size(), 1);
        QCOMPARE(m_window->document(), green);

        QMenu *help = menuNamed(QStringLiteral("&Hilfe"));
        QVERIFY(help);
        m_dialogs->messageAnswers.push_back(MessageAnswer::Ok);
        // The first entry of Hilfe opens the about box, answered by the queued Ok.
        help->actions().front()->trigger();
        QCOMPARE(m_dialogs->messages.size(), 1);
        QCOMPARE(m_dialogs->messages.front().caption, QStringLiteral("\u00DCber MyKolbrin Studio"));

        // Beenden with a change asks; Abbrechen keeps the window.
        m_window->changeDocument(SchemeDocument{}, QStringLiteral("zur\u00FCck"));
        // Loading the file left the window unmodified, so the change just made is what brings the
        // question.
        m_dialogs->saveAnswers.push_back(SaveAnswer::Cancel);
        quit->trigger();
        QCOMPARE(m_dialogs->saveQuestions.size(), 2);
        QVERIFY(m_window->isVisible());
        m_dialogs->saveAnswers.push_back(SaveAnswer::Discard);
        quit->trigger();
        // Verwerfen lets Beenden close the window.
        QVERIFY(!m_window->isVisible());
    }

    void copyingSaysSo()
    {
        // Clearing first shows that the text below came from this click.
        QApplication::clipboard()->clear();
        QVERIFY(m_window->rulesPane()->confirmation()->text().isEmpty());
        m_window->rulesPane()->copyButton()->click();
        QCOMPARE(QApplication::clipboard()->text(), modernStyleRules(m_window->document()));
        QCOMPARE(m_window->rulesPane()->confirmation()->text(), QStringLiteral("In die Zwischenablage kopiert."));
        // A change makes the confirmation old news.
        typeInto(m_window->colorFields()->field(TColorRole::Face), QStringLiteral("red"));
        QVERIFY(m_window->rulesPane()->confirmation()->text().isEmpty());
    }
};

// QTEST_MAIN runs initTestCase once, then every slot between init and cleanup, each data row
// separately.
QTEST_MAIN(TestStudioWindow)
#include "tst_studiowindow.moc"
