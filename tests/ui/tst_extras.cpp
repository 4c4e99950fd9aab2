// The extras beside the design: the context menu on the window's surface,
// from the keyboard and below the code window's edit menu; its commands; the
// shapes as a screen reader meets them; the start folder of the scheme
// dialogs.

#include "derive.h"
#include "designfont.h"
#include "fakedialoghost.h"
#include "menuentries.h"
#include "processrun.h"
#include "modernpage.h"
#include "startfolder.h"
#include "testcolortable.h"
#include "tbitbtn.h"
#include "testfiles.h"
#include "tform1.h"
#include "tjvshape.h"
#include "tmemo.h"
#include "windowfixture.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QHash>
#include <QLibraryInfo>
#include <QTranslator>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

#include <unistd.h>

// Registering Busy lets it be a QTest data column in cancelledImportChangesNothing_data, because
// QFETCH and addColumn need the type known to the meta-type system.
Q_DECLARE_METATYPE(FakeDialogHost::Busy)

namespace {

// Each role with its colour under the classic colour table.
const QStringList roleEntries = {
    QStringLiteral("Arrow\t#000000"),      QStringLiteral("Track\t#C0C0C0"),
    QStringLiteral("3DLight\t#DFDFDF"),    QStringLiteral("Highlight\t#FFFFFF"),
    QStringLiteral("Darkshadow\t#000000"), QStringLiteral("Shadow\t#808080"),
    QStringLiteral("Face\t#C0C0C0"),       QStringLiteral("Hintergrund\t#FFFFFF"),
};

// The letter after the one "&" of an entry, in lower case; none for none.
QChar accelerator(const QString &text)
{
    // Only the first "&" counts. Both a trailing "&" with nothing after it and a text without any
    // "&" give a null QChar, which callers skip. For example, "E&xportieren…" gives 'x' and
    // "Kontrast &prüfen" gives 'p'.
    const qsizetype at = text.indexOf(u'&');
    return at >= 0 && at + 1 < text.size() ? text.at(at + 1).toLower() : QChar();
}

// Letters that two entries share, as "x: first, second".
QStringList sharedLetters(const QList<QAction *> &actions)
{
    QStringList shared;
    // Each letter maps to the text of the last entry that used it, because insert overwrites. A
    // third entry on the same letter is therefore reported against the second, not the first.
    QHash<QChar, QString> seen;
    for (const QAction *action : actions) {
        const QChar letter = accelerator(action->text());
        if (letter.isNull())
            continue;
        // A clash is reported as "letter: earlier text, later text" before the later entry
        // replaces the earlier one in seen.
        if (seen.contains(letter))
            shared << QString(letter) + QStringLiteral(": ") + seen.value(letter) + QStringLiteral(", ") + action->text();
        seen.insert(letter, action->text());
    }
    // An empty list means no two entries with a letter share one, which is what menuLetters
    // compares against.
    return shared;
}

// The flat 8-pixel pill with its own hover colour and the automatic dark variant.
SchemeOptions pillOptions()
{
    // The flat look, width 8 and radius 4 reappear in optionsReachEveryOutput's expected page
    // (width: 8px, border-radius: 4px) and in the scheme file written in optionsInTheSchemeFile
    // (Look=flat, Width=8, Radius=4).
    SchemeOptions options;
    options.look = SchemeLook::Flat;
    options.width = 8;
    options.radius = 4;
    // The hover value 0x00224466 is saved as Hover=2245734, its decimal: 0x22·65536 + 0x44·256 +
    // 0x66 = 2228224 + 17408 + 102. The page shows it as #664422, shortened to #642.
    options.hover = ColorChoice::chosen(0x00224466);
    // The automatic dark variant is saved as Dark=auto. It is also why copyStyleRules expects a
    // prefers-color-scheme: dark block. optionsReachEveryOutput turns it off to get a page without
    // one.
    options.dark.kind = DarkVariant::Automatic;
    return options;
}

// Separators become "---", so comparisons cover a menu's layout as well as its labels.
// codeWindowMenu relies on this to find the separator between Qt's edit entries and the extras.
QStringList textsOf(const QList<QAction *> &actions)
{
    QStringList texts;
    for (const QAction *action : actions)
        texts << (action->isSeparator() ? QStringLiteral("---") : action->text());
    return texts;
}

// The popup menu that is open now, closed after its entries are read.
QStringList takeOpenPopup()
{
    QMenu *menu = nullptr;
    // The popup opens through the event loop, so qWaitFor polls for up to 5000 ms, and the
    // assignment inside the lambda keeps the menu it found. On timeout a one-entry list is
    // returned, so the caller's QCOMPARE fails with a readable value instead of dereferencing
    // null.
    if (!QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())); }, 5000))
        return {QStringLiteral("<no menu open>")};
    const QStringList texts = textsOf(menu->actions());
    // Closing the popup here means no open menu grabs input in the next row or test.
    menu->close();
    return texts;
}

QAction *entry(QMenu *menu, const QString &text)
{
    // The match is on the full text, "&" and "…" included, so moving an entry's accelerator also
    // breaks the lookup. A missing entry gives nullptr. Only modernizeOldPage verifies the result
    // before triggering it.
    for (QAction *action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

} // namespace

// Lets importAsksWhichScope_data carry the answer to the list question. An empty optional answers
// the list with Abbrechen, and a number takes that item.
Q_DECLARE_METATYPE(std::optional<int>)

class TestExtras : public QObject, protected WindowFixture
{
    Q_OBJECT

private slots:
    // Each slot with a matching _data slot runs once per row of its table, with init and cleanup
    // around every row.
    void initTestCase();
    void init();
    void cleanup();

    void surfaceMenu_data();
    void surfaceMenu();
    void menuFromTheKeyboard();
    void codeWindowMenu();
    void pickByMenu_data();
    void pickByMenu();
    void modernCode();
    void browserPreview();
    void browserPreviewWithoutBrowser();
    void browserPreviewFolder_data();
    void browserPreviewFolder();
    void ownPage_data();
    void ownPage();
    void contrastCheck();
    void menuLetters();
    void deriveFromColor_data();
    void deriveFromColor();
    void importFromPage_data();
    void importFromPage();
    void importAsksWhichScope_data();
    void importAsksWhichScope();
    void cancelledImportChangesNothing_data();
    void cancelledImportChangesNothing();
    void modernizeOldPage_data();
    void modernizeOldPage();
    void optionsDialog_data();
    void optionsDialog();
    void optionsReachEveryOutput();
    void optionsInTheSchemeFile();
    void copyStyleRules();
    void exportMatchesTheCli_data();
    void exportMatchesTheCli();
    void accessibleShapes_data();
    void accessibleShapes();
    void startFolder_data();
    void startFolder();
    void saveStartFolder_data();
    void saveStartFolder();


private:
    // Face #996633 picked, then `answer` given in "Heutige Browser einstellen".
    void pickFaceAndSetOptions(FakeDialogHost::OptionsAnswer answer);
};

void TestExtras::pickFaceAndSetOptions(FakeDialogHost::OptionsAnswer answer)
{
    // The colour answer is queued before the click because the dialog runs inside FaceSClick. The
    // options answer is moved into the queue just before the menu entry that asks for it.
    m_host->colorAnswers.push_back(FakeDialogHost::confirmColor(0x00336699));
    m_form->FaceSClick();
    m_host->optionsAnswers.push_back(std::move(answer));
    entry(m_form->extrasMenu(), QStringLiteral("Heutige Browser ei&nstellen\u2026"))->trigger();
}

void TestExtras::initTestCase()
{
    // Runs once for the whole run, before init opens the first window, so every window in this
    // suite is built after the design font is installed.
    installDesignFont();
}

void TestExtras::init()
{
    // A window is opened before every row and closed after it. Each row therefore starts from the
    // window openWindow builds, not from what an earlier row left behind.
    QVERIFY(openWindow());
}

void TestExtras::cleanup()
{
    // Runs even after a failed check in the row, so the next row still finds no window of this one
    // open.
    closeWindow();
}

void TestExtras::surfaceMenu_data()
{
    // Points are in window coordinates, one for each kind of surface: the plain background, a
    // swatch, its label, the preview and its margin, and the bevel at the edge. All of them must
    // open the same menu.
    QTest::addColumn<QPoint>("at");
    QTest::newRow("background") << QPoint(180, 40);
    QTest::newRow("swatch") << QPoint(110, 200);
    QTest::newRow("label") << QPoint(70, 203);
    QTest::newRow("preview") << QPoint(300, 110);
    QTest::newRow("preview margin") << QPoint(230, 110);
    QTest::newRow("bevel") << QPoint(5, 20);
}

void TestExtras::surfaceMenu()
{
    QFETCH(QPoint, at);
    // The click goes through the QWindow, so Qt routes it to whichever child lies under the point,
    // as a real right click would be routed.
    QTest::mouseClick(m_form->windowHandle(), Qt::RightButton, {}, at);
    QCOMPARE(takeOpenPopup(), contextMenuEntries);
    // The first extras entry is a submenu of the colour roles. It must list every role with its
    // classic colour, as roleEntries does.
    QCOMPARE(textsOf(m_form->extrasMenu()->actions().first()->menu()->actions()), roleEntries);
    // No colour dialog may open. A right click on a swatch must only show the menu, not pick a
    // colour as a left click does.
    QVERIFY(m_host->colorPresets.isEmpty());
}

void TestExtras::menuFromTheKeyboard()
{
    // Shift+F10 and the Menu key are the two keyboard routes to a context menu, and each is tried
    // from its own button. The window must be active so the key events reach the focused button.
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    m_form->BitBtn3->setFocus();
    QTest::keyClick(m_form->BitBtn3, Qt::Key_F10, Qt::ShiftModifier);
    QCOMPARE(takeOpenPopup(), contextMenuEntries);
    // Activation is awaited again after the first popup closed, so the second key press meets the
    // same conditions as the first.
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    m_form->BitBtn1->setFocus();
    QTest::keyClick(m_form->BitBtn1, Qt::Key_Menu);
    QCOMPARE(takeOpenPopup(), contextMenuEntries);
}

void TestExtras::codeWindowMenu()
{
    // createContextMenu and createStandardContextMenu hand back menus the caller owns. unique_ptr
    // deletes them when the test ends.
    std::unique_ptr<QMenu> menu(m_form->Codefenster->createContextMenu());
    const QStringList texts = textsOf(menu->actions());
    const QStringList edit = textsOf(std::unique_ptr<QMenu>(m_form->Codefenster->createStandardContextMenu())->actions());
    // More than four entries shows that Qt's edit entries are really there, so the comparison
    // below cannot pass on two nearly empty menus.
    QVERIFY(edit.size() > 4);
    // The expected layout is every standard edit entry, then one separator, then exactly the
    // entries of the surface's context menu.
    QCOMPARE(texts, edit + QStringList{QStringLiteral("---")} + contextMenuEntries);
}

void TestExtras::pickByMenu_data()
{
    // Entry index and role index are equal in every row. The roles submenu lists the roles in
    // TColorRole order, as roleEntries does, so row i triggers entry i and checks role i. Rows are
    // named by the entry texts, such as "Arrow\t#000000".
    QTest::addColumn<int>("entryIndex");
    QTest::addColumn<int>("role");
    for (int i = 0; i < colorRoleCount; ++i)
        QTest::newRow(qPrintable(roleEntries.at(i))) << i << i;
}

// Each entry runs the pick of its role: preset from its swatch (Shape2 for
// the background), and on OK the swatch and every shape of the role change.
void TestExtras::pickByMenu()
{
    QFETCH(int, entryIndex);
    QFETCH(int, role);
    const auto picked = TColorRole(role);
    QMenu *roles = m_form->extrasMenu()->actions().first()->menu();
    // One confirmed answer is queued before the trigger. The checks right after trigger() rely on
    // the dialog having run within that call.
    m_host->colorAnswers.push_back(FakeDialogHost::confirmColor(0x00123456));
    roles->actions().at(entryIndex)->trigger();

    TJvShape *swatch = m_form->swatchOf(picked);
    // Exactly one colour dialog opened, and it was preset to the role's colour in DefaultScheme,
    // which a fresh window shows.
    QCOMPARE(m_host->colorPresets, QList<TColor>{DefaultScheme[picked]});
    // swatchOf may return null for a role, and then only the role's preview shapes are checked.
    // Every preview shape of the role must take the new colour.
    if (swatch)
        QCOMPARE(swatch->brushColor(), TColor(0x00123456));
    for (TJvShape *shape : m_form->previewShapesOf(picked))
        QCOMPARE(shape->brushColor(), TColor(0x00123456));
}

void TestExtras::modernCode()
{
    // TColor holds blue in the high byte, so 0x00336699 is red 0x99, green 0x66, blue 0x33. The
    // page writes it as #996633, shortened to #963.
    m_host->colorAnswers.push_back(FakeDialogHost::confirmColor(0x00336699));
    m_form->FaceSClick();
    // The text typed by hand first shows that the command replaces the code window's whole content
    // instead of adding to it.
    m_form->Codefenster->setText(QStringLiteral("von Hand"));
    entry(m_form->extrasMenu(), QStringLiteral("Code f\u00FCr heutige Browser &erzeugen"))->trigger();

    // The expected page is built by BuildModernPage from the same colours with only Face changed.
    // This test checks the wiring from the menu to the code window, not the page builder.
    TColorScheme expected = DefaultScheme;
    expected.Face = 0x00336699;
    // The memo gives its text back with CR LF line ends.
    QCOMPARE(m_form->Codefenster->text().replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
             BuildModernPage(expected));
    // The short form must appear because each digit pair of #996633 repeats: 99→9, 66→6, 33→3.
    QVERIFY(m_form->Codefenster->text().contains(QStringLiteral("#963;")));
}

// The whole page: the classic rules, those of the options, and the page and
// box in the chosen background.
void TestExtras::browserPreview()
{
    // Face, background and options are each set through their own dialog. Each answer is queued
    // right before the call that opens the dialog asking for it.
    m_host->colorAnswers.push_back(FakeDialogHost::confirmColor(0x00336699));
    m_form->FaceSClick();
    m_host->colorAnswers.push_back(FakeDialogHost::confirmColor(0x00EEDDCC));
    m_form->Shape2Click();
    m_host->optionsAnswers.push_back(FakeDialogHost::confirmOptions(pillOptions()));
    entry(m_form->extrasMenu(), QStringLiteral("Heutige Browser ei&nstellen\u2026"))->trigger();
    entry(m_form->extrasMenu(), QStringLiteral("Im &Browser ansehen"))->trigger();

    // One URL went to the host, it is a local file, and no message box came, so opening the
    // browser was reported as successful.
    QCOMPARE(m_host->urls.size(), 1);
    QVERIFY(m_host->urls.first().isLocalFile());
    QVERIFY(m_host->messages.isEmpty());
    const QString page = m_host->urls.first().toLocalFile();
    // The page is compared byte for byte with a reference page in the test data. That reference
    // fixes the classic rules, the pill options' rules and the chosen background together.
    QCOMPARE(contentOf(page), contentOf(QStringLiteral(KOLBRIN_UI_DATA "/vorschau-pille.html")));

    // The page goes with the window.
    m_form.reset();
    // Only the window was destroyed, so its destructor must be what removes the preview page.
    QVERIFY(!QFile::exists(page));
}

// No xdg-open and no browser: the user is told, and where the page lies.
void TestExtras::browserPreviewWithoutBrowser()
{
    // With urlsOpen false the host reports that opening failed, which is the case of a machine
    // without xdg-open or a browser.
    m_host->urlsOpen = false;
    entry(m_form->extrasMenu(), QStringLiteral("Im &Browser ansehen"))->trigger();

    // The page is still written and offered once. The message box comes only after the host has
    // refused to open it.
    QCOMPARE(m_host->urls.size(), 1);
    const QString page = m_host->urls.first().toLocalFile();
    QVERIFY(page.endsWith(QStringLiteral("/vorschau.html")));
    QVERIFY(contentOf(page).contains("::-webkit-scrollbar-thumb"));
    // The failure is a message box with Ok and the error icon, not showError, so errors stays
    // empty. Its text ends with the page's path so the user can open the page by hand.
    QCOMPARE(m_host->messages.size(), 1);
    const FakeDialogHost::Message &shown = m_host->messages.first();
    QCOMPARE(shown.text, QStringLiteral("Die Vorschau kann nicht im Browser ge\u00F6ffnet werden: Auf diesem Rechner "
                                        "ist kein Browser eingerichtet (xdg-open). Die Seite liegt unter ")
                             + page + u'.');
    QCOMPARE(shown.caption, QStringLiteral("Im Browser ansehen"));
    QCOMPARE(shown.buttons, MessageButtons::Ok);
    QCOMPARE(shown.icon, MessageIcon::Error);
    QVERIFY(m_host->errors.isEmpty());
}

void TestExtras::ownPage_data()
{
    QTest::addColumn<QByteArray>("page"); // empty: Abbrechen in the dialog
    QTest::addColumn<QString>("error");   // %1: the page's name

    // The page holds non-ASCII bytes in a single-byte encoding. The checks in ownPage expect those
    // same bytes in the copy, so the page must be copied as bytes and never re-encoded.
    QTest::newRow("a page in windows-1252")
        << QByteArray("<html><head><title>Gr\xFC\xDF" "e</title><link rel=stylesheet href=site.css></head>"
                      "<body><h1>K\xF6pfe</h1></body></html>")
        << QString();
    // An empty page marks the row where the open dialog is cancelled. No file is written for it.
    QTest::newRow("Abbrechen") << QByteArray() << QString();
    // The explicit length 16 keeps the embedded zero bytes, which a QByteArray built from a C
    // string would cut at the first zero. Those zero bytes are what the refusal message names.
    QTest::newRow("a picture") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16)
                               << QStringLiteral("Die Seite \"%1\" ist keine HTML-Seite: Sie enth\u00E4lt "
                                                 "Nullbytes wie ein Bild oder ein Programm.");
}

// "Auf eigener Seite ansehen": the open dialog offers HTML pages; the copy
// with the rules goes into the preview's folder and to the browser, the page
// itself stays as it was; a page refused is an error box, nothing opened.
void TestExtras::ownPage()
{
    QFETCH(QByteArray, page);
    QFETCH(QString, error);
    QTemporaryDir site;
    QVERIFY(site.isValid());
    const QString file = site.filePath(QStringLiteral("index.html"));
    // For the cancel row nothing is written, so the dialog's cancel answer is the only input.
    if (!page.isEmpty())
        QVERIFY(writeContent(file, page));
    m_host->colorAnswers.push_back(FakeDialogHost::confirmColor(0x00336699));
    m_form->FaceSClick();
    m_host->fileAnswers.push_back(page.isEmpty() ? FakeDialogHost::cancelFile() : FakeDialogHost::confirmFile(file));
    entry(m_form->extrasMenu(), QStringLiteral("Auf ei&gener Seite ansehen\u2026"))->trigger();

    // The open dialog runs once in every row, the refused page included, because the page is
    // refused only after it has been chosen.
    QCOMPARE(m_host->fileDialogs.size(), 1);
    QCOMPARE(m_host->fileDialogs.first()->kind, TFileDialog::Kind::Open);
    QCOMPARE(m_host->fileDialogs.first()->filters, (QStringList{QStringLiteral("HTML-Seiten (*.html *.htm *.xhtml)"),
                                                                QStringLiteral("Alle Dateien (*.*)")}));
    QVERIFY(m_host->messages.isEmpty());
    // Cancelled and refused rows open nothing in the browser. The only trace is the error for the
    // refused page, with %1 filled by the chosen path.
    if (page.isEmpty() || !error.isEmpty()) {
        QVERIFY(m_host->urls.isEmpty());
        QCOMPARE(m_host->errors, error.isEmpty() ? QStringList() : QStringList{error.arg(file)});
        return;
    }
    QVERIFY(m_host->errors.isEmpty());
    QCOMPARE(m_host->urls.size(), 1);
    const QString copy = m_host->urls.first().toLocalFile();
    QVERIFY(copy.endsWith(QStringLiteral("/eigene-seite.html")));
    // The copy lives outside the site's folder, so the folder that holds the page is never written
    // to.
    QVERIFY(!copy.startsWith(site.path()));
    // The copy gets a base href that points at the page's own folder. That way the relative
    // site.css still resolves from the copy's other location, and the trailing slash makes the
    // href name the folder itself.
    const QByteArray base = "<base href=\"" + QUrl::fromLocalFile(site.path() + u'/').toEncoded() + "\" />";
    const QByteArray bytes = contentOf(copy);
    // The base goes directly after <head>, before the title. The generated style block goes after
    // the page's own stylesheet link and closes right before </head>.
    QVERIFY(bytes.startsWith("<html><head>" + base + "<title>Gr\xFC\xDF" "e</title><link rel=stylesheet href=site.css>"
                             "<style>\n"));
    // #963 is the Face picked above, 0x00336699, in its short form.
    QVERIFY(bytes.contains("scrollbar-face-color: #963;"));
    QVERIFY(bytes.endsWith("\n</style></head><body><h1>K\xF6pfe</h1></body></html>"));
    // The original file is unchanged byte for byte.
    QCOMPARE(contentOf(file), page);

    // The copy shares the preview's folder, and goes with the window.
    entry(m_form->extrasMenu(), QStringLiteral("Im &Browser ansehen"))->trigger();
    QCOMPARE(m_host->urls.size(), 2);
    QCOMPARE(QFileInfo(m_host->urls.last().toLocalFile()).path(), QFileInfo(copy).path());
    m_form.reset();
    QVERIFY(!QFile::exists(copy));
    QCOMPARE(contentOf(file), page);
}

void TestExtras::browserPreviewFolder_data()
{
    QTest::addColumn<QString>("temporary"); // TMPDIR; %1 stands for a folder of the test's
    QTest::addColumn<QString>("runtime");   // XDG_RUNTIME_DIR
    QTest::addColumn<QString>("pageIn");    // the folder that holds the page's folder, or empty
    QTest::addColumn<QString>("message");   // else the message

    // %1 is replaced by the test's own folder, which holds tmp and run as folders and file as a
    // plain file. Nothing named none exists there. The runtime folder is preferred. A runtime
    // folder that is missing, is a file or is a relative path falls back to TMPDIR.
    QTest::newRow("the runtime folder") << "%1/tmp" << "%1/run" << "%1/run" << QString();
    QTest::newRow("no runtime folder: the temporary folder") << "%1/tmp" << "%1/none" << "%1/tmp" << QString();
    QTest::newRow("the runtime folder is a file") << "%1/tmp" << "%1/file" << "%1/tmp" << QString();
    QTest::newRow("runtime folder not absolute") << "%1/tmp" << "run" << "%1/tmp" << QString();
    // When both places fail, the message names the runtime folder first and then the temporary
    // one, each with its own reason.
    QTest::newRow("neither")
        << "%1/file" << "%1/none" << QString()
        << QStringLiteral("F\u00FCr die Vorschau im Browser kann kein Ordner angelegt werden. In \"%1/none\": Datei "
                          "oder Ordner nicht gefunden; in \"%1/file\": Ist kein Ordner.");
}

// The page's folder goes to the first place where one can be made; where
// none can, the message names every place tried and why it failed.
void TestExtras::browserPreviewFolder()
{
    QFETCH(QString, temporary);
    QFETCH(QString, runtime);
    QFETCH(QString, pageIn);
    QFETCH(QString, message);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The layout every row relies on is two real folders and one plain file named file.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("tmp")));
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("run")));
    QVERIFY(writeContent(folder.filePath(QStringLiteral("file")), "x"));
    // The environment is changed only around the single trigger and then restored, so later rows
    // and tests see the old values of TMPDIR and XDG_RUNTIME_DIR.
    const QByteArray oldTemporary = qgetenv("TMPDIR");
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", temporary.arg(folder.path()).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", runtime.arg(folder.path()).toLocal8Bit());
    entry(m_form->extrasMenu(), QStringLiteral("Im &Browser ansehen"))->trigger();
    qputenv("TMPDIR", oldTemporary);
    qputenv("XDG_RUNTIME_DIR", oldRuntime);

    if (pageIn.isEmpty()) {
        QCOMPARE(m_host->urls.size(), 0);
        QCOMPARE(m_host->errors, QStringList{message.arg(folder.path())});
        return;
    }
    QVERIFY(m_host->messages.isEmpty());
    QCOMPARE(m_host->urls.size(), 1);
    const QFileInfo page(m_host->urls.first().toLocalFile());
    QCOMPARE(page.fileName(), QStringLiteral("vorschau.html"));
    // The page sits in a folder made for it, and that folder's parent must be the expected place.
    // For the first row this is %1/run/<made folder>/vorschau.html.
    QCOMPARE(QFileInfo(page.path()).path(), pageIn.arg(folder.path()));
    // The made folder must not be readable by group or others, so other users on the machine
    // cannot read the preview.
    QCOMPARE(QFileInfo(page.path()).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFileDevice::Permissions());
    m_form.reset();
    // Destroying the window removes the whole made folder, not only the page in it.
    QVERIFY(!QFileInfo::exists(page.path()));
}

void TestExtras::contrastCheck()
{
    // The default scheme has face and track both at #C0C0C0, so the first line reports 1,00:1 with
    // a German decimal comma. That is below 3:1, so the box gets the error icon even though the
    // arrow passes at 11,54:1.
    entry(m_form->extrasMenu(), QStringLiteral("Kontrast &pr\u00FCfen"))->trigger();
    QCOMPARE(m_host->messages.size(), 1);
    const FakeDialogHost::Message &shown = m_host->messages.first();
    // The classic look: the thumb, the arrow and the edges.
    QCOMPARE(shown.text,
             QStringLiteral("Schieber (Face #C0C0C0) gegen Leiste (Track #C0C0C0): 1,00:1, zu gering (unter 3:1)\n"
                            "Pfeil (Arrow #000000) gegen Fl\u00E4che (Face #C0C0C0): 11,54:1, ausreichend (mindestens 3:1)\n"
                            "Kanten (Highlight #FFFFFF, 3DLight #DFDFDF, Face #C0C0C0, Shadow #808080, Darkshadow "
                            "#000000): erhaben (hell nach dunkel geordnet)"));
    QCOMPARE(shown.caption, QStringLiteral("Kontrast"));
    QCOMPARE(shown.buttons, MessageButtons::Ok);
    // The classic grey thumb on its grey track is too weak.
    QCOMPARE(shown.icon, MessageIcon::Error);
}

// Neither menu has two entries on one letter: the window's own, and the code
// window's, where the extras stand below Qt's German edit entries.
void TestExtras::menuLetters()
{
    // Qt's German translation is installed only while the two menus are built, because their
    // entries take their texts when created. It is removed right after so later tests see
    // untranslated Qt strings.
    QTranslator german;
    // The check fails when Qt's German translations are not installed where QLibraryInfo reports
    // the translations path.
    QVERIFY(german.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QVERIFY(QCoreApplication::installTranslator(&german));
    std::unique_ptr<QMenu> edit(m_form->Codefenster->createStandardContextMenu());
    std::unique_ptr<QMenu> code(m_form->Codefenster->createContextMenu());
    QCoreApplication::removeTranslator(&german);

    QString editLetters;
    for (const QAction *action : edit->actions())
        if (const QChar letter = accelerator(action->text()); !letter.isNull())
            editLetters += letter;
    // These are the letters of Qt's German edit entries in menu order. The extras must avoid them,
    // because they share the code window's menu.
    QCOMPARE(editLetters, QStringLiteral("rhak\u00FC"));
    // No letter may be used twice, neither within the extras menu alone nor within the code
    // window's menu with both sets together.
    QCOMPARE(sharedLetters(m_form->extrasMenu()->actions()), QStringList());
    QCOMPARE(sharedLetters(code->actions()), QStringList());
    QString extrasLetters;
    for (const QAction *action : m_form->extrasMenu()->actions())
        extrasLetters += accelerator(action->text());
    // Twelve letters, one per extras entry in menu order, pin every accelerator, so a changed
    // letter on any entry shows up here.
    QCOMPARE(extrasLetters, QStringLiteral("febgpncxswlm"));
}

void TestExtras::deriveFromColor_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("OK") << true;
    QTest::newRow("Abbrechen") << false;
}

// The dialog opens on the Face; OK applies the derived scheme as Load scheme
// applies a file without options, Abbrechen leaves everything.
void TestExtras::deriveFromColor()
{
    QFETCH(bool, confirmed);
    // Options are set first so the OK row can show that deriving drops them. The result must equal
    // a document with default options.
    pickFaceAndSetOptions(FakeDialogHost::confirmOptions(pillOptions()));
    m_form->Codefenster->setText(QStringLiteral("von Hand"));
    // Document and stored scheme are captured after the setup, so the cancel row compares against
    // the picked Face and the pill options.
    const SchemeDocument before = m_form->scheme().document();
    const TColorScheme storedBefore = StoredScheme;

    m_host->colorAnswers.push_back(confirmed ? FakeDialogHost::confirmColor(0x00CC6633)
                                             : FakeDialogHost::cancelColor());
    entry(m_form->extrasMenu(), QStringLiteral("&Schema aus einer Farbe\u2026"))->trigger();

    // The colour dialog opens preset to the current Face, the 0x00336699 picked by
    // pickFaceAndSetOptions.
    QCOMPARE(m_host->colorPresets.last(), TColor(0x00336699));
    if (confirmed) {
        // deriveScheme is called directly for the expected colours, so this test checks how the
        // result is applied, not how it is derived. The derived Face is the picked colour itself.
        const TColorScheme derived = deriveScheme(0x00CC6633);
        QCOMPARE(derived.Face, TColor(0x00CC6633));
        QCOMPARE(StoredScheme, derived);
        QVERIFY(m_form->scheme().document() == (SchemeDocument{derived, SchemeOptions{}}));
        // Both the Face swatch and the swatch of a derived role, Shadow, follow the new scheme.
        QCOMPARE(m_form->FaceS->brushColor(), TColor(0x00CC6633));
        QCOMPARE(m_form->ShadowS->brushColor(), derived.Shadow);
    } else {
        QCOMPARE(StoredScheme, storedBefore);
        QVERIFY(m_form->scheme().document() == before);
        QCOMPARE(m_form->FaceS->brushColor(), TColor(0x00336699));
    }
    // The code window keeps its hand-written text in both rows, because applying a scheme does not
    // regenerate the code.
    QCOMPARE(m_form->Codefenster->text(), QStringLiteral("von Hand"));
    QVERIFY(m_host->errors.isEmpty());
    // Every queued answer must have been consumed, so a dialog the test expected cannot have been
    // skipped unnoticed.
    QVERIFY(m_host->allAnswered());
}

void TestExtras::importFromPage_data()
{
    QTest::addColumn<QByteArray>("page"); // empty: Abbrechen
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("report"); // the box after applying, "%1" the page's name; empty: none
    // This page gives only the thumb, the hover colour, the width and the radius. The report
    // therefore lists every other role: Background falls back to white, and the rest keep their
    // defaults.
    QTest::newRow("OK, a report") << QByteArray("<style>\n"
                                                "::-webkit-scrollbar { width: 12px }\n"
                                                "::-webkit-scrollbar-thumb { background: #3366cc; border-radius: 6px }\n"
                                                "::-webkit-scrollbar-thumb:hover { background: #555 }\n"
                                                "</style>")
                                  << QString()
                                  << QStringLiteral("Das Schema aus \"%1\" ist \u00FCbernommen.\n\n"
                                                    "Background: nicht gefunden, bleibt Wei\u00DF (#FFFFFF)\n"
                                                    "Arrow: nicht gefunden, bleibt beim Standard\n"
                                                    "Track: nicht gefunden, bleibt beim Standard\n"
                                                    "3DLight: nicht gefunden, bleibt beim Standard\n"
                                                    "Highlight: nicht gefunden, bleibt beim Standard\n"
                                                    "Darkshadow: nicht gefunden, bleibt beim Standard\n"
                                                    "Shadow: nicht gefunden, bleibt beim Standard");
    // The body also names every classic role, so nothing is missing and no report box is shown.
    QTest::newRow("OK, every role found")
        << QByteArray("<style>\n"
                      "::-webkit-scrollbar { width: 12px }\n"
                      "::-webkit-scrollbar-thumb { background: #3366cc; border-radius: 6px }\n"
                      "::-webkit-scrollbar-thumb:hover { background: #555 }\n"
                      "</style>\n"
                      "<body style=\"background: white; scrollbar-arrow-color: black; scrollbar-track-color: silver;"
                      " scrollbar-3dlight-color: #eee; scrollbar-highlight-color: white;"
                      " scrollbar-darkshadow-color: black; scrollbar-shadow-color: gray\"></body>")
        << QString() << QString();
    QTest::newRow("Abbrechen") << QByteArray() << QString() << QString();
    // The page has a colour, but none for the scrollbar, so it is refused with an error. %1 is the
    // page's path.
    QTest::newRow("no colour") << QByteArray("<p style=\"color: red\">nichts</p>")
                               << QStringLiteral("In \"%1\" steht keine Farbe f\u00FCr die Bildlaufleiste.")
                               << QString();
}

// The open dialog offers pages; OK applies what the page gives as Load
// scheme applies a file, options included; a page without a scrollbar
// colour is an error box and changes nothing, as Abbrechen does.
void TestExtras::importFromPage()
{
    QFETCH(QByteArray, page);
    QFETCH(QString, error);
    QFETCH(QString, report);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("alt.html"));
    if (!page.isEmpty())
        QVERIFY(writeContent(file, page));
    // The Face is picked and pill options are confirmed beforehand. A successful import must then
    // visibly replace both, and a failed one must visibly keep them.
    pickFaceAndSetOptions(FakeDialogHost::confirmOptions(pillOptions()));
    m_form->Codefenster->setText(QStringLiteral("von Hand"));
    const SchemeDocument before = m_form->scheme().document();
    const TColorScheme storedBefore = StoredScheme;

    m_host->fileAnswers.push_back(page.isEmpty() ? FakeDialogHost::cancelFile() : FakeDialogHost::confirmFile(file));
    // The report box appears only when some role is missing, so its Ok is queued only for that
    // row. allAnswered at the end catches a box that never came.
    if (!report.isEmpty())
        m_host->messageAnswers.push_back(MessageAnswer::Ok);
    entry(m_form->extrasMenu(), QStringLiteral("Aus &Webseite \u00FCbernehmen\u2026"))->trigger();

    QCOMPARE(m_host->fileDialogs.size(), 1);
    QCOMPARE(m_host->fileDialogs.first()->kind, TFileDialog::Kind::Open);
    QCOMPARE(m_host->fileDialogs.first()->filters,
             (QStringList{QStringLiteral("Webseiten (*.html *.htm *.css)"), QStringLiteral("Alle Dateien (*.*)")}));
    if (!page.isEmpty() && error.isEmpty()) {
        // #3366cc from the page becomes TColor 0x00CC6633, with blue in the high byte. The hover
        // colour #555 becomes 0x00555555, and width 12 and radius 6 come from the page's rules.
        TColorScheme colors = DefaultScheme;
        colors.Face = 0x00CC6633;
        if (report.isEmpty())
            colors = {clBlack, clSilver, TColor(0x00EEEEEE), clWhite, clBlack, clGray, TColor(0x00CC6633), clWhite};
        // Every option the page does not give is back at its default, the pill's flat look and
        // dark variant included, because the import replaces the options as a whole.
        SchemeOptions options;
        options.width = 12;
        options.radius = 6;
        options.hover = ColorChoice::chosen(0x00555555);
        QCOMPARE(StoredScheme, colors);
        QVERIFY(m_form->scheme().document() == (SchemeDocument{colors, options}));
        QCOMPARE(m_form->FaceS->brushColor(), TColor(0x00CC6633));
        QVERIFY(m_host->errors.isEmpty());
    } else {
        QCOMPARE(StoredScheme, storedBefore);
        QVERIFY(m_form->scheme().document() == before);
        QCOMPARE(m_form->FaceS->brushColor(), TColor(0x00336699));
        QCOMPARE(m_host->errors, error.isEmpty() ? QStringList() : QStringList{error.arg(file)});
    }
    // Importing never touches the code window, whether it succeeds, fails or is cancelled.
    QCOMPARE(m_form->Codefenster->text(), QStringLiteral("von Hand"));
    if (report.isEmpty()) {
        QVERIFY(m_host->messages.isEmpty());
    } else {
        QCOMPARE(m_host->messages.size(), 1);
        QCOMPARE(m_host->messages.first().text, report.arg(file));
        QCOMPARE(m_host->messages.first().caption, QStringLiteral("Aus Webseite \u00FCbernehmen"));
        QCOMPARE(m_host->messages.first().icon, MessageIcon::Information);
    }
    QVERIFY(m_host->allAnswered());
}

void TestExtras::importAsksWhichScope_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QStringList>("items"); // what the list offers; empty: nothing asked
    QTest::addColumn<std::optional<int>>("answer");
    QTest::addColumn<QString>("scope");     // the scope taken; null: nothing changes
    QTest::addColumn<TColor>("face");

    // Two scoped rules, .sidebar and a selector list, each with its own thumb colour, so the list
    // offers both.
    const QByteArray scoped = "<!DOCTYPE html><style>\n"
                              ".sidebar::-webkit-scrollbar-thumb { background: #3366cc }\n"
                              "pre::-webkit-scrollbar-thumb, .log::-webkit-scrollbar-thumb { background: #cc6633 }\n"
                              "</style>";
    // A scrollbar-color on html adds a whole-page entry, which the list offers first as "Die ganze
    // Seite".
    const QByteArray withPage = "<!DOCTYPE html><style>html { scrollbar-color: #112233 #eeeeee }</style>" + scoped;
    const QStringList twoScopes{QStringLiteral(".sidebar"), QStringLiteral("pre, .log")};
    const QStringList withWholePage = QStringList{QStringLiteral("Die ganze Seite")} + twoScopes;
    // Item 1 of twoScopes is "pre, .log", whose thumb #cc6633 is TColor 0x003366CC.
    QTest::newRow("two scopes, the second taken") << scoped << twoScopes << std::optional<int>(1)
                                                 << QStringLiteral("pre, .log") << TColor(0x003366CC);
    // A null scope marks the rows where nothing changes. The face column is not read in those
    // rows.
    QTest::newRow("two scopes, Abbrechen") << scoped << twoScopes << std::optional<int>() << QString() << TColor(0);
    // Item 0 is the whole page. Its scope is the empty string, not null, and its thumb #112233
    // becomes TColor 0x00332211.
    QTest::newRow("the whole page and two scopes, OK on the page")
        << withPage << withWholePage << std::optional<int>(0) << QStringLiteral("") << TColor(0x00332211);
    // With the whole page listed first, item 1 is now .sidebar, whose #3366cc becomes 0x00CC6633.
    QTest::newRow("the whole page and two scopes, a scope taken")
        << withPage << withWholePage << std::optional<int>(1) << QStringLiteral(".sidebar") << TColor(0x00CC6633);
    // A page with a single scope takes it without asking, so no list answer is queued, and the
    // face is #cc6633.
    QTest::newRow("one scope: taken without a question")
        << QByteArray("<style>div.comments { scrollbar-face-color: #cc6633 }</style>") << QStringList()
        << std::optional<int>() << QStringLiteral("div.comments") << TColor(0x003366CC);
}

// A page with colours for several scopes asks which one in a list, the
// whole page first; the one taken comes with its scope, Abbrechen changes
// nothing and asks nothing more.
void TestExtras::importAsksWhichScope()
{
    QFETCH(QByteArray, page);
    QFETCH(QStringList, items);
    QFETCH(std::optional<int>, answer);
    QFETCH(QString, scope);
    QFETCH(TColor, face);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("alt.html"));
    QVERIFY(writeContent(file, page));
    const SchemeDocument before = m_form->scheme().document();

    m_host->fileAnswers.push_back(FakeDialogHost::confirmFile(file));
    // A list answer is queued only where a list is expected. An empty optional answers it with
    // Abbrechen.
    if (!items.isEmpty())
        m_host->itemAnswers.push_back(answer);
    if (!scope.isNull())
        m_host->messageAnswers.push_back(MessageAnswer::Ok); // the roles left at their defaults
    entry(m_form->extrasMenu(), QStringLiteral("Aus &Webseite \u00FCbernehmen\u2026"))->trigger();

    // There is at most one list question, and there is none when a single scope is taken directly.
    QCOMPARE(m_host->itemQuestions.size(), items.isEmpty() ? 0 : 1);
    if (!items.isEmpty()) {
        QCOMPARE(m_host->itemQuestions.first().items, items);
        QCOMPARE(m_host->itemQuestions.first().title, QStringLiteral("Aus Webseite \u00FCbernehmen"));
        QCOMPARE(m_host->itemQuestions.first().label,
                 QStringLiteral("\"%1\" hat Farben f\u00FCr mehrere Bereiche. Welchen \u00FCbernehmen?").arg(file));
    }
    if (scope.isNull()) {
        QVERIFY(m_form->scheme().document() == before);
        QVERIFY(m_host->messages.isEmpty());
    } else {
        // The chosen scope is stored in the options, and the Face comes from that scope's thumb.
        // The colours are compared through ColorToRGB.
        QCOMPARE(m_form->scheme().document().options.scope, scope);
        QCOMPARE(ColorToRGB(m_form->scheme().document().colors.Face), ColorToRGB(face));
    }
    QVERIFY(m_host->errors.isEmpty());
    QVERIFY(m_host->allAnswered());
}

void TestExtras::cancelledImportChangesNothing_data()
{
    QTest::addColumn<FakeDialogHost::Busy>("answer");
    QTest::newRow("Abbrechen at once") << FakeDialogHost::Busy::CancelAtOnce;
    QTest::newRow("Abbrechen as the page is read") << FakeDialogHost::Busy::CancelAtEnd;
}

// The page is read while "Webseite wird gelesen…" waits with Abbrechen;
// Abbrechen, at whatever point, leaves scheme, options and code window as
// they were, and asks nothing more.
void TestExtras::cancelledImportChangesNothing()
{
    QFETCH(FakeDialogHost::Busy, answer);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("alt.html"));
    // Applied, this page would change the Face, the arrow and the width. Any of those would show
    // if a cancelled import still took effect.
    QVERIFY(writeContent(file, "<style>body { scrollbar-face-color: #123456; scrollbar-arrow-color: red }</style>"
                               "<style>::-webkit-scrollbar { width: 12px }</style>"));
    pickFaceAndSetOptions(FakeDialogHost::confirmOptions(pillOptions()));
    m_form->Codefenster->setText(QStringLiteral("von Hand"));
    const SchemeDocument before = m_form->scheme().document();
    const TColorScheme storedBefore = StoredScheme;

    // busyAnswer decides when the host presses Abbrechen in the busy box: at once, or only when
    // reading ends. Both rows expect the same untouched state.
    m_host->busyAnswer = answer;
    m_host->fileAnswers.push_back(FakeDialogHost::confirmFile(file));
    entry(m_form->extrasMenu(), QStringLiteral("Aus &Webseite \u00FCbernehmen\u2026"))->trigger();

    // Exactly one busy box with this label appears, and cancelling it leads to no further box.
    QCOMPARE(m_host->busyLabels, QStringList{QStringLiteral("Webseite wird gelesen\u2026")});
    QCOMPARE(StoredScheme, storedBefore);
    QVERIFY(m_form->scheme().document() == before);
    QCOMPARE(m_form->FaceS->brushColor(), TColor(0x00336699));
    QCOMPARE(m_form->Codefenster->text(), QStringLiteral("von Hand"));
    QVERIFY(m_host->errors.isEmpty());
    QVERIFY(m_host->messages.isEmpty());
    QVERIFY(m_host->allAnswered());
}

// An old page as the classic window has always written it.
const QByteArray oldPage("<html>\r\n<head>\r\n<style type=\"text/css\">\r\nBODY {\r\n"
                         "  scrollbar-arrow-color: #000000;\r\n  scrollbar-face-color: #D4D0C8;\r\n}\r\n"
                         "</style>\r\n</head>\r\n<body>\r\n<p>Gr\xfc\xdf" "e</p>\r\n</body>\r\n</html>");

void TestExtras::modernizeOldPage_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("answers"); // the two dialogs': "page"/"cancel", then "same"/"other"/"cancel"
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("message"); // "%1" the file written or looked at; empty: none
    QTest::addColumn<QString>("error");   // how it starts
    QTest::addColumn<QString>("changed"); // "page", "other" or none
    // oldPage has exactly two old properties, scrollbar-arrow-color and scrollbar-face-color,
    // hence the count 2 in the message.
    const QString done = QStringLiteral("\"%1\": 2 alte Eigenschaften ersetzt, Regeln f\u00FCr die ganze Seite eingef\u00FCgt.");
    QTest::newRow("in place") << oldPage << "page same" << false << done << QString() << "page";
    QTest::newRow("as another page") << oldPage << "page other" << false << done << QString() << "other";
    // A page already on scrollbar-color needs no change. Only the open dialog runs, the message
    // says there is nothing to do, and no file is written.
    QTest::newRow("nothing to modernise")
        << QByteArray("<style>html { scrollbar-color: red blue }</style>") << "page" << false
        << QStringLiteral("In \"%1\" gibt es nichts zu modernisieren: Die Seite hat keine alten Farben der "
                          "Bildlaufleiste.")
        << QString() << QString();
    // Cancelling at the open dialog ends the command before the save dialog. Cancelling at the
    // save dialog writes nothing.
    QTest::newRow("Abbrechen at the page") << oldPage << "cancel" << false << QString() << QString() << QString();
    QTest::newRow("Abbrechen at the save") << oldPage << "page cancel" << false << QString() << QString() << QString();
    // Refused to every user, root included (safesave.h).
    QTest::newRow("read-only page in place") << oldPage << "page same" << true << QString()
                                             << QStringLiteral("Datei \"%1\" kann nicht erstellt werden.") << QString();
}

// The page changes, never the scheme on the screen; the save dialog starts
// at the page itself.
void TestExtras::modernizeOldPage()
{
    QFETCH(QByteArray, page);
    QFETCH(QString, answers);
    QFETCH(bool, readOnly);
    QFETCH(QString, message);
    QFETCH(QString, error);
    QFETCH(QString, changed);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("alt.html"));
    const QString other = folder.filePath(QStringLiteral("neu.html"));
    QVERIFY(writeContent(file, page));
    if (readOnly)
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const SchemeDocument before = m_form->scheme().document();

    // answers such as "page same" become one queued file answer per word. cancel cancels, other
    // confirms neu.html, and page or same confirm the opened page itself.
    const QStringList steps = answers.split(u' ');
    for (const QString &step : steps)
        m_host->fileAnswers.push_back(step == u"cancel" ? FakeDialogHost::cancelFile()
                                      : step == u"other" ? FakeDialogHost::confirmFile(other)
                                                         : FakeDialogHost::confirmFile(file));
    if (!message.isEmpty())
        m_host->messageAnswers.push_back(MessageAnswer::Ok);
    QAction *action = entry(m_form->extrasMenu(), QStringLiteral("A&lte Seite modernisieren\u2026"));
    QVERIFY(action);
    action->trigger();

    // The number of dialogs that ran must equal the number of answers queued, so a cancel in the
    // open dialog stops before any save dialog.
    QCOMPARE(m_host->fileDialogs.size(), steps.size());
    QCOMPARE(m_host->fileDialogs.at(0)->kind, TFileDialog::Kind::Open);
    QCOMPARE(m_host->fileDialogs.at(0)->filters,
             (QStringList{QStringLiteral("Webseiten (*.html *.htm)"), QStringLiteral("Alle Dateien (*.*)")}));
    if (steps.size() > 1) {
        QCOMPARE(m_host->fileDialogs.at(1)->kind, TFileDialog::Kind::Save);
        // The save dialog is offered the opened page's own path and asks before overwriting it.
        QCOMPARE(m_host->fileNamesOffered.at(1), file);
        QVERIFY(m_host->fileDialogs.at(1)->overwritePrompt);
    }
    const QString written = changed == u"other" ? other : file;
    if (message.isEmpty()) {
        QVERIFY(m_host->messages.isEmpty());
    } else {
        QCOMPARE(m_host->messages.size(), 1);
        // The message names the written file with native separators, either the page itself or
        // neu.html.
        QCOMPARE(m_host->messages.first().text, message.arg(QDir::toNativeSeparators(written)));
        QCOMPARE(m_host->messages.first().caption, QStringLiteral("Alte Seite modernisieren"));
        QCOMPARE(m_host->messages.first().icon, MessageIcon::Information);
    }
    if (error.isEmpty()) {
        QVERIFY(m_host->errors.isEmpty());
    } else {
        QCOMPARE(m_host->errors.size(), 1);
        // Only the start of the error is fixed. The rest holds the system's reason for the
        // failure.
        QVERIFY2(m_host->errors.first().startsWith(error.arg(file)), qPrintable(m_host->errors.first()));
    }
    const QByteArray after = contentOf(file);
    if (changed == u"page") {
        // The old face colour turns up as the first colour of scrollbar-color, in lower case, and
        // scrollbar-face-color is gone. The CR LF lines after the style block stay as they were.
        QVERIFY(after.contains("scrollbar-color: #d4d0c8 #c0c0c0;") && !after.contains("scrollbar-face-color"));
        QVERIFY(after.endsWith("</style>\r\n</head>\r\n<body>\r\n<p>Gr\xfc\xdf" "e</p>\r\n</body>\r\n</html>"));
    } else {
        QCOMPARE(after, page);
    }
    // neu.html exists only when the page was saved as another page. In every other row it must
    // never be created.
    if (changed == u"other")
        QVERIFY(contentOf(other).contains("scrollbar-color: #d4d0c8 #c0c0c0;"));
    else
        QVERIFY(!QFile::exists(other));
    // The scheme on screen stays the same whatever happened to the file.
    QVERIFY(m_form->scheme().document() == before);
    QVERIFY(m_host->allAnswered());
}

void TestExtras::optionsDialog_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("OK") << true;
    QTest::newRow("Abbrechen") << false;
}

// The dialog opens with the document on the screen; OK sets its options,
// Abbrechen leaves them, and the colours stay either way.
void TestExtras::optionsDialog()
{
    QFETCH(bool, confirmed);
    // Both rows put pill options in the answer. Only confirmOptions applies them, while
    // cancelOptions leaves the options as they were.
    pickFaceAndSetOptions(confirmed ? FakeDialogHost::confirmOptions(pillOptions())
                                    : FakeDialogHost::cancelOptions(pillOptions()));

    TColorScheme colors = DefaultScheme;
    colors.Face = 0x00336699;
    QCOMPARE(m_host->optionsOffered.size(), 1);
    // The dialog is shown the current colours with default options, because nothing set options
    // before this first call.
    QVERIFY(m_host->optionsOffered.first() == (SchemeDocument{colors, SchemeOptions{}}));
    QVERIFY(m_form->scheme().document() == (SchemeDocument{colors, confirmed ? pillOptions() : SchemeOptions{}}));
    QCOMPARE(m_form->FaceS->brushColor(), TColor(0x00336699));
    QVERIFY(m_host->errors.isEmpty());
}

// Code for today's browsers and the contrast check take the options.
void TestExtras::optionsReachEveryOutput()
{
    SchemeOptions options = pillOptions();
    // With the dark variant off, the expected page below has no prefers-color-scheme block.
    options.dark.kind = DarkVariant::None;
    pickFaceAndSetOptions(FakeDialogHost::confirmOptions(options));

    entry(m_form->extrasMenu(), QStringLiteral("Code f\u00FCr heutige Browser &erzeugen"))->trigger();
    // The memo gives its text back with CR LF line ends; the page is the
    // same line for line.
    QCOMPARE(m_form->Codefenster->text().replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
             QStringLiteral(
                            "<!doctype html>\n"
                            "<html lang=\"de\">\n"
                            "  <head>\n"
                            "    <meta charset=\"utf-8\" />\n"
                            "    <title>Bildlaufleisten f&uuml;r heutige Browser</title>\n"
                            "    <style>\n"
                            "      @media (forced-colors: none) {\n"
                            "        @supports not selector(::-webkit-scrollbar-thumb) {\n"
                            "          html {\n"
                            "            scrollbar-color: #963 #c0c0c0;\n"
                            "          }\n"
                            "\n"
                            "          * {\n"
                            "            scrollbar-width: thin;\n"
                            "          }\n"
                            "        }\n"
                            "\n"
                            "        ::-webkit-scrollbar {\n"
                            "          width: 8px;\n"
                            "          height: 8px;\n"
                            "          background-color: #c0c0c0;\n"
                            "        }\n"
                            "\n"
                            "        ::-webkit-scrollbar-track {\n"
                            "          background-color: #c0c0c0;\n"
                            "        }\n"
                            "\n"
                            "        ::-webkit-scrollbar-thumb {\n"
                            "          background-color: #963;\n"
                            "          border-radius: 4px;\n"
                            "        }\n"
                            "\n"
                            "        ::-webkit-scrollbar-thumb:hover {\n"
                            "          background-color: #642;\n"
                            "        }\n"
                            "\n"
                            "        ::-webkit-scrollbar-thumb:active {\n"
                            "          background-color: #663a00;\n"
                            "        }\n"
                            "\n"
                            "        ::-webkit-scrollbar-button {\n"
                            "          display: none;\n"
                            "        }\n"
                            "\n"
                            "        ::-webkit-scrollbar-corner {\n"
                            "          background-color: #c0c0c0;\n"
                            "        }\n"
                            "      }\n"
                            "\n"
                            "      @media (forced-colors: active) {\n"
                            "        html {\n"
                            "          scrollbar-color: auto;\n"
                            "        }\n"
                            "      }\n"
                            "    </style>\n"
                            "  </head>\n"
                            "  <body></body>\n"
                            "</html>\n"));

    // Hover #664422 is the chosen 0x00224466. Each thumb state is checked against the track, and
    // the too-weak face makes the box an error even though hover and active pass.
    entry(m_form->extrasMenu(), QStringLiteral("Kontrast &pr\u00FCfen"))->trigger();
    QCOMPARE(m_host->messages.size(), 1);
    QCOMPARE(m_host->messages.first().text,
             QStringLiteral("Schieber (Face #996633) gegen Leiste (Track #C0C0C0): 2,68:1, zu gering (unter 3:1)\n"
                            "Schieber unter dem Zeiger (Hover #664422) gegen Leiste (Track #C0C0C0): 4,77:1, "
                            "ausreichend (mindestens 3:1)\n"
                            "Gezogener Schieber (Active #663A00) gegen Leiste (Track #C0C0C0): 5,31:1, "
                            "ausreichend (mindestens 3:1)"));
    QCOMPARE(m_host->messages.first().icon, MessageIcon::Error);
}

// Save scheme writes the options, Load scheme reads them back, New scheme
// after its question puts them back to the defaults.
void TestExtras::optionsInTheSchemeFile()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("pille.kwm"));
    pickFaceAndSetOptions(FakeDialogHost::confirmOptions(pillOptions()));
    m_host->fileAnswers.push_back(FakeDialogHost::confirmFile(file));
    // BitBtn3Click is Save scheme, which writes to the file name queued just before.
    m_form->runCommand(&TForm1::BitBtn3Click);
    // Face=3368601 is 0x00336699 in decimal (3342336 + 26112 + 153). Hover=2245734 is 0x00224466,
    // and Background=16777215 is 0x00FFFFFF. The unchanged roles are written with their stored
    // values.
    QCOMPARE(contentOf(file), QByteArray("[Vorlind Kolbrin Farbschema]\r\n"
                                         "Arrow=-16777198\r\n"
                                         "Scrollbar=-16777216\r\n"
                                         "DLight=-16777194\r\n"
                                         "Highlight=-16777196\r\n"
                                         "Darkshadow=-16777195\r\n"
                                         "Shadow=-16777200\r\n"
                                         "Face=3368601\r\n"
                                         "Background=16777215\r\n"
                                         "[Vorlind Kolbrin Optionen]\r\n"
                                         "Look=flat\r\n"
                                         "Width=8\r\n"
                                         "Radius=4\r\n"
                                         "Gap=0\r\n"
                                         "Hover=2245734\r\n"
                                         "Active=auto\r\n"
                                         "Dark=auto\r\n"));

    // New scheme asks first. No keeps everything, and Yes resets both colours and options to an
    // empty SchemeDocument.
    m_host->messageAnswers.push_back(MessageAnswer::No);
    m_form->runCommand(&TForm1::BitBtn1Click);
    QVERIFY(m_form->scheme().options() == pillOptions());
    m_host->messageAnswers.push_back(MessageAnswer::Yes);
    m_form->runCommand(&TForm1::BitBtn1Click);
    QVERIFY(m_form->scheme().document() == SchemeDocument{});

    // Loading the saved file brings back the Face and the pill options, and the preview shape
    // Face2 shows the Face too.
    m_host->fileAnswers.push_back(FakeDialogHost::confirmFile(file));
    m_form->runCommand(&TForm1::BitBtn2Click);
    TColorScheme colors = DefaultScheme;
    colors.Face = 0x00336699;
    QVERIFY(m_form->scheme().document() == (SchemeDocument{colors, pillOptions()}));
    QCOMPARE(StoredScheme, colors);
    QCOMPARE(m_form->Face2->brushColor(), TColor(0x00336699));
    QVERIFY(m_host->errors.isEmpty());
}

// "CSS kopieren" gives exactly what the command-line tool writes for the
// scheme file that Save scheme makes of the same screen.
void TestExtras::copyStyleRules()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("pille.kwm"));
    // A scheme from the sources is loaded, pill options are set, and the result is saved. The tool
    // then reads exactly the colours and options the window shows.
    m_host->fileAnswers.push_back(FakeDialogHost::confirmFile(QStringLiteral(KOLBRIN_SOURCE_DIR "/res/schemes/ozean.kwm")));
    m_form->runCommand(&TForm1::BitBtn2Click);
    m_host->optionsAnswers.push_back(FakeDialogHost::confirmOptions(pillOptions()));
    entry(m_form->extrasMenu(), QStringLiteral("Heutige Browser ei&nstellen\u2026"))->trigger();
    m_host->fileAnswers.push_back(FakeDialogHost::confirmFile(file));
    m_form->runCommand(&TForm1::BitBtn3Click);

    // Clearing the clipboard first means the text compared below can only come from this command.
    QGuiApplication::clipboard()->clear();
    entry(m_form->extrasMenu(), QStringLiteral("&CSS kopieren"))->trigger();
    const ProcessRun cli = runProcess(QStringLiteral(KOLBRIN_CLI), {QStringLiteral("modern"), file, QStringLiteral("--css")});
    QVERIFY2(cli.exitedNormally() && cli.exitCode == 0, cli.report().constData());
    QVERIFY(!cli.out.isEmpty());
    // The clipboard must equal the tool's output read as Latin-1.
    QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromLatin1(cli.out));
    // The pill's automatic dark variant must appear in the copied rules.
    QVERIFY(cli.out.contains("@media (prefers-color-scheme: dark) {"));
    QVERIFY(m_host->errors.isEmpty());
}

void TestExtras::exportMatchesTheCli_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    // filter is the save dialog's filter index, typed the name entered, and saved the file
    // expected. A name without a suffix gets the format's suffix, as b becomes b.css and e becomes
    // e.tokens.json, while a given .css is kept.
    QTest::newRow("css") << 0 << "css" << "a.css" << "a.css";
    QTest::newRow("vars") << 1 << "vars" << "b" << "b.css";
    QTest::newRow("scss") << 2 << "scss" << "c" << "c.scss";
    QTest::newRow("tailwind") << 3 << "tailwind" << "d.css" << "d.css";
    QTest::newRow("tokens") << 4 << "tokens" << "e" << "e.tokens.json";
}

// "Exportieren…" saves the form of the chosen filter, what the
// command-line tool writes for the same screen; the window keeps no scheme
// file of its own, so the Sass and Tailwind names are those of a scheme on
// standard input.
void TestExtras::exportMatchesTheCli()
{
    QFETCH(int, filter);
    QFETCH(QString, form);
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString scheme = folder.filePath(QStringLiteral("pille.kwm"));
    m_host->fileAnswers.push_back(FakeDialogHost::confirmFile(QStringLiteral(KOLBRIN_SOURCE_DIR "/res/schemes/ozean.kwm")));
    m_form->runCommand(&TForm1::BitBtn2Click);
    m_host->optionsAnswers.push_back(FakeDialogHost::confirmOptions(pillOptions()));
    entry(m_form->extrasMenu(), contextMenuEntries.at(4))->trigger();
    m_host->fileAnswers.push_back(FakeDialogHost::confirmFile(scheme));
    m_form->runCommand(&TForm1::BitBtn3Click);

    // The answer is a function that fills the dialog as a user would, setting both the name and
    // the filter index before accepting.
    m_host->fileAnswers.push_back([&](TFileDialog &dialog) {
        dialog.fileName = folder.filePath(typed);
        dialog.filterIndex = filter;
        return true;
    });
    entry(m_form->extrasMenu(), QStringLiteral("E&xportieren\u2026"))->trigger();
    const TFileDialog &dialog = *m_host->fileDialogs.last();
    QCOMPARE(dialog.kind, TFileDialog::Kind::Save);
    // The save dialog offers five filters, one per format in the rows.
    QCOMPARE(dialog.filters.size(), 5);
    QFile file(folder.filePath(saved));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    // The tool reads the saved scheme on standard input ("-"). That matches the window's output,
    // which names its Sass and Tailwind values as for a scheme on standard input.
    const ProcessRun cli = runProcess(QStringLiteral(KOLBRIN_CLI),
                                      {QStringLiteral("export"), QStringLiteral("-"), QStringLiteral("--format"), form},
                                      {.standardInputFile = scheme});
    QVERIFY2(cli.exitedNormally() && cli.exitCode == 0, cli.report().constData());
    QCOMPARE(file.readAll(), cli.out);
    QVERIFY(m_host->errors.isEmpty());
}

void TestExtras::accessibleShapes_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    const QString swatchHint = QStringLiteral("W\u00E4hlen Sie den gew\u00FCnschten Farbwert");
    // Swatches are named by their role and described by the pick hint. Preview shapes carry their
    // role as both name and description. The background shape Shape2 has no description.
    QTest::newRow("ArrowS") << "ArrowS" << "Arrow" << swatchHint;
    QTest::newRow("ScrollbarS") << "ScrollbarS" << "Track" << swatchHint;
    QTest::newRow("FaceS") << "FaceS" << "Face" << swatchHint;
    QTest::newRow("Scrollbar") << "Scrollbar" << "Track" << "Track (Scrollbar)";
    QTest::newRow("DLight2") << "DLight2" << "3DLight" << "3DLight";
    QTest::newRow("fill4") << "fill4" << "Face" << "Face";
    QTest::newRow("Shape2") << "Shape2" << "Hintergrund" << "";
}

void TestExtras::accessibleShapes()
{
    QFETCH(QString, shape);
    QFETCH(QString, name);
    QFETCH(QString, description);
    auto *widget = m_form->findChild<TJvShape *>(shape);
    QVERIFY(widget);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QCOMPARE(accessible->text(QAccessible::Description), description);
    // Each shape is reported as a button with a press action, and pressing it must do what a click
    // does.
    QCOMPARE(accessible->role(), QAccessible::Button);
    QAccessibleActionInterface *actions = accessible->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));

    // Pressing it is the click: the colour dialog opens for the role.
    actions->doAction(QAccessibleActionInterface::pressAction());
    // Exactly one colour dialog opened, recorded by its preset.
    QCOMPARE(m_host->colorPresets.size(), 1);
}

void TestExtras::startFolder_data()
{
    QTest::addColumn<QString>("program"); // writable, read-only or gone
    QTest::addColumn<bool>("haveDocuments");
    QTest::addColumn<QString>("expected"); // program, documents or home

    // The program folder is used only when it is writable. Otherwise Dokumente under home is used
    // when it exists, and home itself when it does not.
    QTest::newRow("build folder") << "writable" << true << "program";
    QTest::newRow("installed, documents") << "read-only" << true << "documents";
    QTest::newRow("installed, no documents") << "read-only" << false << "home";
    QTest::newRow("program folder gone, documents") << "gone" << true << "documents";
    QTest::newRow("program folder gone, no documents") << "gone" << false << "home";
}

void TestExtras::startFolder()
{
    QFETCH(QString, program);
    QFETCH(bool, haveDocuments);
    QFETCH(QString, expected);
    // A process running as root writes into folders whatever their permissions, so the read-only
    // rows would test nothing and are skipped.
    if (program == u"read-only" && geteuid() == 0)
        QSKIP("root may write into every folder; this row runs for an ordinary user");

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString programFolder = root.filePath(QStringLiteral("bin"));
    const QString home = root.filePath(QStringLiteral("home"));
    const QString documents = home + QStringLiteral("/Dokumente");
    QVERIFY(QDir().mkpath(home));
    if (program != u"gone")
        QVERIFY(QDir().mkpath(programFolder));
    if (haveDocuments)
        QVERIFY(QDir().mkpath(documents));
    // Owner read and execute without write make the folder read-only for its owner, the user
    // running the test.
    if (program == u"read-only")
        QVERIFY(QFile::setPermissions(programFolder, QFile::ReadOwner | QFile::ExeOwner));

    const QString folder = schemeStartFolder(programFolder, documents, home);
    // Write permission is given back right after the call, before any check can fail, so
    // QTemporaryDir can delete the tree.
    QFile::setPermissions(programFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString wanted = expected == u"program" ? programFolder : expected == u"documents" ? documents : home;
    // The returned folder always ends with a slash.
    QCOMPARE(folder, wanted + u'/');
}

void TestExtras::saveStartFolder_data()
{
    QTest::addColumn<QString>("proposed"); // writable, read-only or gone
    QTest::addColumn<bool>("haveFallback");
    QTest::addColumn<bool>("fallsBack");

    QTest::newRow("writable folder") << "writable" << true << false;
    QTest::newRow("presets' folder, read-only") << "read-only" << true << true;
    QTest::newRow("folder gone") << "gone" << true << true;
    QTest::newRow("no fallback given") << "gone" << false << false;
}

// A save dialog starts where the user may create the file.
void TestExtras::saveStartFolder()
{
    QFETCH(QString, proposed);
    QFETCH(bool, haveFallback);
    QFETCH(bool, fallsBack);
    if (proposed == u"read-only" && geteuid() == 0)
        QSKIP("root may write into every folder; this row runs for an ordinary user");

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString folder = root.filePath(QStringLiteral("schemes"));
    // The fallback is given with its trailing slash and is expected back exactly as given. An
    // empty string means no fallback.
    const QString fallback = haveFallback ? root.filePath(QStringLiteral("home/")) : QString();
    if (proposed != u"gone")
        QVERIFY(QDir().mkpath(folder));
    if (proposed == u"read-only")
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    // The global function is named with "::" because this test slot has the same name.
    const QString start = ::saveStartFolder(folder, fallback);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // With no fallback, even a folder that is gone is returned as proposed.
    QCOMPARE(start, fallsBack ? fallback : folder);
}

QTEST_MAIN(TestExtras)
#include "tst_extras.moc"
