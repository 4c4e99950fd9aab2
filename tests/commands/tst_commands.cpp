// The window's commands with every dialog answered by a fake: what each
// command reads, what it changes and what it leaves alone.

#include "fakedialoghost.h"
#include "modernpage.h"
#include "formfixture.h"
#include "testcolortable.h"

#include "colorscheme.h"
#include "tform1.h"
#include "tjvshape.h"
#include "tmemo.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

#include <sys/stat.h>

namespace {

// Swatch clicks a role's first shape, which for Background is Shape2 itself; PreviewShape clicks
// the last shape in the role's preview list.
enum class ClickOn { Swatch, PreviewShape };
// ConfirmUnchanged presses OK without choosing anything, so the result is whatever colour the
// dialog was preset with.
enum class Answer { Confirm, Cancel, ConfirmUnchanged };
enum class Generate { Nothing, ClassicPage, ModernPage };

// The value is blue in the high byte, and the scheme file writes it in decimal: 0xF0CAA6 is
// 15780518.
constexpr TColor picked = 0x00F0CAA6; // clSkyBlue, as the dialog returns it
// It is set only on a clicked preview shape. If the dialog ever opened preset with it, the handler
// would have read the clicked shape instead of the swatch.
constexpr TColor decoy = 0x00010203;  // on a clicked preview shape only

// After New scheme, then a Face pick of clSkyBlue.
const QByteArray defaultWithSkyBlueFace = "[Vorlind Kolbrin Farbschema]\r\n"
                                          "Arrow=-16777198\r\n"
                                          "Scrollbar=-16777216\r\n"
                                          "DLight=-16777194\r\n"
                                          "Highlight=-16777196\r\n"
                                          "Darkshadow=-16777195\r\n"
                                          "Shadow=-16777200\r\n"
                                          "Face=15780518\r\n"
                                          "Background=16777215\r\n";

// The design colours with a red background.
const QByteArray defaultWithRedBackground = "[Vorlind Kolbrin Farbschema]\r\n"
                                            "Arrow=-16777198\r\n"
                                            "Scrollbar=-16777216\r\n"
                                            "DLight=-16777194\r\n"
                                            "Highlight=-16777196\r\n"
                                            "Darkshadow=-16777195\r\n"
                                            "Shadow=-16777200\r\n"
                                            "Face=-16777201\r\n"
                                            "Background=255\r\n";

// -16777201 is how clBtnFace is written, as the Face line of the design-colour files shows; here
// it stands in the Darkshadow slot.
const QByteArray eightColours = "[Vorlind Kolbrin Farbschema]\r\n"
                                "Arrow=255\r\n"
                                "Scrollbar=65280\r\n"
                                "DLight=16711680\r\n"
                                "Highlight=8421504\r\n"
                                "Darkshadow=-16777201\r\n"
                                "Shadow=1\r\n"
                                "Face=15780518\r\n"
                                "Background=12632256\r\n";
// The eight values follow role order from Arrow to Background, line for line with the file above.
// For example, Highlight 8421504 is 0x808080.
constexpr TColorScheme eightColoursScheme = {0x000000FF, 0x0000FF00, 0x00FF0000, 0x00808080,
                                             clBtnFace,  0x00000001, 0x00F0CAA6, 0x00C0C0C0};

} // namespace

// These declarations let the enums serve as QTest data columns.
Q_DECLARE_METATYPE(ClickOn)
Q_DECLARE_METATYPE(Answer)
Q_DECLARE_METATYPE(Generate)
Q_DECLARE_METATYPE(MessageAnswer)

class TestCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pick_data();
    void pick();
    void rolesAgreeAfterEveryCommand();
    void storedSchemeIsNotTheScreen();
    void newScheme_data();
    void newScheme();
    void loadScheme_data();
    void loadScheme();
    void refusedLoadChangesNothing_data();
    void refusedLoadChangesNothing();
    void cancelledLoadKeepsPicks();
    void backgroundReachesSchemeFileNotPage();
    void savePage_data();
    void savePage();
    void savePageOnEmptyWindow();
    void generateReplacesTypedText();
    void fileErrorsReachErrorDisplay_data();
    void fileErrorsReachErrorDisplay();
    void visitWebSite();

private:
    // Every command goes through runCommand, the same route the window's buttons take.
    void run(TForm1::Handler handler) { m_form->runCommand(handler); }
    // Every file lives in the per-test temporary folder, which cleanup removes.
    QString path(const char *name) const { return m_dir->filePath(QLatin1String(name)); }

    std::unique_ptr<FakeDialogHost> m_host;
    std::unique_ptr<TForm1> m_form;
    std::unique_ptr<QTemporaryDir> m_dir;
};

// StoredScheme is a global, so it is cleared before each test; tests compare it with an empty
// scheme to show that a command left it alone.
void TestCommands::init()
{
    StoredScheme = TColorScheme{};
    m_host = std::make_unique<FakeDialogHost>();
    m_form = std::make_unique<TForm1>(*m_host);
    // After the window, which may install the desktop's table of its own.
    installSystemColorTable(testColorTable());
    // The window is shown and exposed before any test runs, so simulated mouse clicks reach the
    // shapes.
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestCommands::cleanup()
{
    // The answered check runs only when a host exists.
    if (m_host)
        QVERIFY2(m_host->allAnswered(), qPrintable(m_host->unexpected.join(u',')));
    // The window goes before the host it was built on, and the folder goes last.
    m_form.reset();
    m_host.reset();
    m_dir.reset();
}

// Each role gets three rows, plus a fourth when it has a swatch separate from its preview. Seven
// such roles and Background give 7×4+3 = 31 rows.
void TestCommands::pick_data()
{
    QTest::addColumn<int>("roleIndex");
    QTest::addColumn<ClickOn>("clickOn");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<TColor>("before");
    QTest::addColumn<TColor>("after");

    // The system colour each role starts with, and its value in the test table.
    const TColor systemColour[] = {clBtnText,    clScrollBar, cl3DLight, clBtnHighlight,
                                   cl3DDkShadow, clBtnShadow, clBtnFace, clBtnFace};
    // This is the RGB the test table gives each system colour. ConfirmUnchanged on Face, preset
    // with clBtnFace, yields 0x00C8D0D4, and Background, also clBtnFace, yields the same.
    const TColor resolved[] = {0x00123456, 0x00A4A0A0, 0x00E0E1E2, 0x00FEFFFF,
                               0x00050403, 0x00808081, 0x00C8D0D4, 0x00C8D0D4};

    for (int i = 0; i < int(roleShapes().size()); ++i) {
        const QByteArray role = roleShapes()[std::size_t(i)].name;
        // A confirmed pick starts from an ordinary colour and ends with picked. A cancelled one
        // leaves the system colour unresolved.
        QTest::newRow(role + " confirmed")
            << i << ClickOn::Swatch << Answer::Confirm << TColor(0x00405060) << picked;
        QTest::newRow(role + " cancelled")
            << i << ClickOn::Swatch << Answer::Cancel << systemColour[i] << systemColour[i];
        QTest::newRow(role + " confirmed unchanged on a system colour")
            << i << ClickOn::Swatch << Answer::ConfirmUnchanged << systemColour[i] << resolved[i];
        // Only roles with a swatch get this row; Background's sole shape is already its swatch
        // row.
        if (roleShapes()[std::size_t(i)].swatch)
            QTest::newRow(role + " from its last preview shape")
                << i << ClickOn::PreviewShape << Answer::Confirm << systemColour[i] << picked;
    }
}

void TestCommands::pick()
{
    QFETCH(int, roleIndex);
    QFETCH(ClickOn, clickOn);
    QFETCH(Answer, answer);
    QFETCH(TColor, before);
    QFETCH(TColor, after);

    const RoleShapes &role = roleShapes()[std::size_t(roleIndex)];
    // The other roles are snapshotted so the comparison below can prove that only the picked role
    // moved.
    const TColorScheme othersBefore = screenScheme(*m_form);
    setRoleColor(*m_form, role, before);

    // For Face, PreviewShape clicks fill6, the last of its eight preview shapes.
    TJvShape *target = clickOn == ClickOn::Swatch ? shapesOf(*m_form, role).first()
                                                  : (*m_form).*role.preview.back();
    // Only the swatch tells the dialog where to start.
    if (clickOn == ClickOn::PreviewShape)
        target->setBrushColor(decoy);

    switch (answer) {
    case Answer::Confirm: m_host->colorAnswers.push_back(FakeDialogHost::confirmColor(picked)); break;
    case Answer::Cancel: m_host->colorAnswers.push_back(FakeDialogHost::cancelColor()); break;
    case Answer::ConfirmUnchanged:
        m_host->colorAnswers.push_back(FakeDialogHost::confirmUnchanged());
        break;
    }
    // The click lands at (2, 2), inside the shape, as a user's click would.
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(2, 2));

    // Exactly one dialog opened, and it was preset with the role's colour, never with decoy.
    QCOMPARE(m_host->colorPresets, QList<TColor>{before});
    // Every shape of the role shows the result, including a preview shape that held decoy.
    for (TJvShape *shape : shapesOf(*m_form, role))
        QCOMPARE(shape->brushColor(), after);

    TColorScheme expected = othersBefore;
    expected[role.role] = after;
    QCOMPARE(screenScheme(*m_form), expected);
    // A pick changes the screen only: StoredScheme stays empty and no page text appears.
    QCOMPARE(StoredScheme, TColorScheme{});
    QCOMPARE(m_form->Codefenster->text(), QString());
}

void TestCommands::rolesAgreeAfterEveryCommand()
{
    // Every command runs in turn. After each one, every role's shapes must hold a single colour.
    const QString saved = path("jetzt.kwm");
    struct Step {
        const char *name;
        std::function<void()> answer;
        TForm1::Handler handler;
    };
    FakeDialogHost &host = *m_host;
    std::vector<Step> steps;
    for (const RoleShapes &role : roleShapes()) {
        // Each role gets its own colour from its index; Face, the seventh step, gets 0x00102036.
        const TColor colour = 0x00102030 + TColor(steps.size());
        // The host is captured by reference and the colour by value, because the lambda runs later
        // inside the loop below.
        steps.push_back({role.name, [&host, colour] {
                             host.colorAnswers.push_back(FakeDialogHost::confirmColor(colour));
                         },
                         role.handler});
    }
    // The scheme is saved to a file that a later step loads back after New scheme has reset the
    // screen.
    steps.push_back({"save scheme",
                     [&] { host.fileAnswers.push_back(FakeDialogHost::confirmFile(saved)); },
                     &TForm1::BitBtn3Click});
    steps.push_back({"new scheme", [&] { host.messageAnswers.push_back(MessageAnswer::Yes); },
                     &TForm1::BitBtn1Click});
    steps.push_back({"face cancelled",
                     [&] { host.colorAnswers.push_back(FakeDialogHost::cancelColor()); },
                     &TForm1::FaceSClick});
    steps.push_back({"load scheme",
                     [&] { host.fileAnswers.push_back(FakeDialogHost::confirmFile(saved)); },
                     &TForm1::BitBtn2Click});
    // Generate code and visit web site open no dialog, so they queue no answer.
    steps.push_back({"generate code", [] {}, &TForm1::BitBtn20Click});
    steps.push_back({"save page",
                     [&] { host.fileAnswers.push_back(FakeDialogHost::confirmFile(path("s.html"))); },
                     &TForm1::BitBtn4Click});
    steps.push_back({"new scheme declined",
                     [&] { host.messageAnswers.push_back(MessageAnswer::No); },
                     &TForm1::BitBtn1Click});
    // This load is expected to fail; the final check confirms it was the only error.
    steps.push_back({"load of a missing file",
                     [&] { host.fileAnswers.push_back(FakeDialogHost::confirmFile(path("fehlt.kwm"))); },
                     &TForm1::BitBtn2Click});
    steps.push_back({"visit web site", [] {}, &TForm1::BitBtn5Click});

    // Each answer is queued just before its command, so the host hands it to that command and not
    // to another.
    for (const Step &step : steps) {
        step.answer();
        run(step.handler);
        const QString mismatch = roleMismatch(*m_form);
        QVERIFY2(mismatch.isEmpty(), qPrintable(QLatin1String(step.name) + QStringLiteral(": ") + mismatch));
    }
    // The one failure on the way: the missing file, told and nothing changed.
    QCOMPARE(m_host->errors,
             QStringList{QStringLiteral("Die Schemadatei \"%1\" gibt es nicht.").arg(path("fehlt.kwm"))});
}

// Shows that StoredScheme follows New scheme and loads, while picks and saves touch only the
// screen.
void TestCommands::storedSchemeIsNotTheScreen()
{
    m_host->messageAnswers.push_back(MessageAnswer::Yes);
    run(&TForm1::BitBtn1Click);
    QCOMPARE(StoredScheme, DefaultScheme);
    QCOMPARE(screenScheme(*m_form), DefaultScheme);

    m_host->colorAnswers.push_back(FakeDialogHost::confirmColor(picked));
    run(&TForm1::FaceSClick);
    // After the pick, StoredScheme still holds the default Face and only the swatch shows picked.
    QCOMPARE(StoredScheme.Face, clBtnFace);
    QCOMPARE(m_form->FaceS->brushColor(), picked);

    // Save scheme writes the screen, and leaves StoredScheme as it was.
    const QString file = path("neu.kwm");
    m_host->fileAnswers.push_back(FakeDialogHost::confirmFile(file));
    run(&TForm1::BitBtn3Click);
    // The saved file holds the screen's colours, with Face written as 15780518.
    QCOMPARE(contentOf(file), defaultWithSkyBlueFace);
    QCOMPARE(StoredScheme, DefaultScheme);
    // Only SaveDialog2 was used, the dialog that saves scheme files.
    QCOMPARE(m_host->fileDialogs, QList<const TFileDialog *>{&m_form->SaveDialog2});
}

void TestCommands::newScheme_data()
{
    QTest::addColumn<MessageAnswer>("reply");
    QTest::addColumn<bool>("discards");
    QTest::newRow("Ja") << MessageAnswer::Yes << true;
    QTest::newRow("Nein") << MessageAnswer::No << false;
}

// Face and Background are changed and text is typed, so the test can tell whether New scheme
// discarded them.
void TestCommands::newScheme()
{
    QFETCH(MessageAnswer, reply);
    QFETCH(bool, discards);

    m_host->colorAnswers.push_back(FakeDialogHost::confirmColor(picked));
    run(&TForm1::FaceSClick);
    m_host->colorAnswers.push_back(FakeDialogHost::confirmColor(clRed));
    run(&TForm1::Shape2Click);
    m_form->Codefenster->setText(QStringLiteral("von Hand"));
    const TColorScheme picks = screenScheme(*m_form);

    m_host->messageAnswers.push_back(reply);
    run(&TForm1::BitBtn1Click);

    QCOMPARE(m_host->messages.size(), 1);
    const FakeDialogHost::Message &question = m_host->messages.first();
    // The question, caption, buttons and icon are all checked.
    QCOMPARE(question.text, QStringLiteral("Wollen Sie das aktuelle Schema verwerfen?"));
    QCOMPARE(question.caption, QStringLiteral("Altes Schema verwerfen"));
    QCOMPARE(question.buttons, MessageButtons::YesNo);
    QCOMPARE(question.icon, MessageIcon::Question);

    // On No, StoredScheme stays as init left it and the picks survive. Either way the code window
    // keeps its text.
    QCOMPARE(StoredScheme, discards ? DefaultScheme : TColorScheme{});
    QCOMPARE(screenScheme(*m_form), discards ? DefaultScheme : picks);
    QCOMPARE(m_form->Codefenster->text(), QStringLiteral("von Hand"));
}

void TestCommands::loadScheme_data()
{
    QTest::addColumn<QByteArray>("content"); // what the file holds; null: no file
    QTest::addColumn<TColorScheme>("loaded");

    // Keys absent from the file load as 0, black.
    QTest::newRow("eight keys") << eightColours << eightColoursScheme;
    QTest::newRow("two keys, the rest black")
        << QByteArray("[Vorlind Kolbrin Farbschema]\r\nFace=15780518\r\nBackground=255\r\n")
        << TColorScheme{0, 0, 0, 0, 0, 0, 0x00F0CAA6, 0x000000FF};
}

void TestCommands::loadScheme()
{
    QFETCH(QByteArray, content);
    QFETCH(TColorScheme, loaded);

    const QString file = path("geladen.kwm");
    // A null content means no file is written at all.
    if (!content.isNull())
        QVERIFY(writeContent(file, content));
    m_form->Codefenster->setText(QStringLiteral("bleibt"));

    m_host->fileAnswers.push_back(FakeDialogHost::confirmFile(file));
    run(&TForm1::BitBtn2Click);

    // The load used OpenDialog1, and both StoredScheme and the screen take the file's colours.
    QCOMPARE(m_host->fileDialogs, QList<const TFileDialog *>{&m_form->OpenDialog1});
    QCOMPARE(StoredScheme, loaded);
    QCOMPARE(screenScheme(*m_form), loaded);
    QVERIFY2(roleMismatch(*m_form).isEmpty(), qPrintable(roleMismatch(*m_form)));
    // The load leaves the file in place, and the code window keeps its text.
    QCOMPARE(QFile::exists(file), !content.isNull());
    QCOMPARE(m_form->Codefenster->text(), QStringLiteral("bleibt"));
}

// A file that is gone by the time the load runs, or is no regular file, is
// told on the error display; the scheme on the screen and StoredScheme stay.
void TestCommands::refusedLoadChangesNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message"); // %1: the file's path

    QTest::newRow("missing") << "missing" << "Die Schemadatei \"%1\" gibt es nicht.";
    QTest::newRow("FIFO") << "fifo" << "\"%1\" ist eine Pipe und keine Schemadatei.";
    QTest::newRow("folder") << "folder" << "\"%1\" ist ein Ordner und keine Schemadatei.";
}

void TestCommands::refusedLoadChangesNothing()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);

    const QString file = path("geladen.kwm");
    // The refused path is made a FIFO with mode 0600, or a folder; the missing case creates
    // nothing.
    if (kind == u"fifo")
        QCOMPARE(mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    else if (kind == u"folder")
        QVERIFY(QDir().mkdir(file));
    // A Face pick first makes the screen differ from StoredScheme, so a load that overwrote either
    // would show.
    m_host->colorAnswers.push_back(FakeDialogHost::confirmColor(clRed));
    run(&TForm1::FaceSClick);
    const TColorScheme screen = screenScheme(*m_form);
    const TColorScheme stored = StoredScheme;

    m_host->fileAnswers.push_back(FakeDialogHost::confirmFile(file));
    run(&TForm1::BitBtn2Click);

    // Exactly one error is shown, with the file's path filled into the expected message.
    QCOMPARE(m_host->errors, QStringList{message.arg(file)});
    QCOMPARE(StoredScheme, stored);
    QCOMPARE(screenScheme(*m_form), screen);
    QVERIFY2(roleMismatch(*m_form).isEmpty(), qPrintable(roleMismatch(*m_form)));
}

// A first load sets StoredScheme and a red Face pick changes the screen; then a second load is
// cancelled.
void TestCommands::cancelledLoadKeepsPicks()
{
    const QString file = path("alt.kwm");
    QVERIFY(writeContent(file, eightColours));
    m_host->fileAnswers.push_back(FakeDialogHost::confirmFile(file));
    run(&TForm1::BitBtn2Click);
    m_host->colorAnswers.push_back(FakeDialogHost::confirmColor(clRed));
    run(&TForm1::FaceSClick);
    const TColorScheme screen = screenScheme(*m_form);

    m_host->fileAnswers.push_back(FakeDialogHost::cancelFile());
    run(&TForm1::BitBtn2Click);

    QCOMPARE(screenScheme(*m_form), screen);
    QCOMPARE(m_form->FaceS->brushColor(), clRed);
    // StoredScheme still holds the first load, untouched by the pick and by the cancel.
    QCOMPARE(StoredScheme, eightColoursScheme);
    // The dialog offered the file it was last confirmed with.
    QCOMPARE(m_host->fileNamesOffered.last(), file);
}

// The classic page is the same design text before and after a red Background; only the scheme file
// takes the new background.
void TestCommands::backgroundReachesSchemeFileNotPage()
{
    run(&TForm1::BitBtn20Click);
    QCOMPARE(m_form->Codefenster->text(), designPage);

    m_host->colorAnswers.push_back(FakeDialogHost::confirmColor(clRed));
    QTest::mouseClick(m_form->Shape2, Qt::LeftButton, {}, QPoint(2, 2));
    // The Background dialog opened preset with white, the design background, written 16777215 in
    // the default file.
    QCOMPARE(m_host->colorPresets, QList<TColor>{clWhite});
    QCOMPARE(m_form->Shape2->brushColor(), clRed);

    run(&TForm1::BitBtn20Click);
    QCOMPARE(m_form->Codefenster->text(), designPage);

    const QString file = path("rot.kwm");
    m_host->fileAnswers.push_back(FakeDialogHost::confirmFile(file));
    run(&TForm1::BitBtn3Click);
    // Red is written as 255 because red sits in the low byte.
    QCOMPARE(contentOf(file), defaultWithRedBackground);
}

// Each row checks the exact bytes written for text that is typed, generated, or both.
void TestCommands::savePage_data()
{
    QTest::addColumn<Generate>("generate");
    QTest::addColumn<QString>("typed"); // "\n" stands for the Enter key
    QTest::addColumn<QByteArray>("saved"); // after the page's own text, for the page for today's browsers

    // Enter in the code window is saved as CR LF.
    QTest::newRow("only a line break") << Generate::Nothing << QStringLiteral("\n") << QByteArray("\r\n");
    QTest::newRow("only blanks") << Generate::Nothing << QStringLiteral("  ") << QByteArray("  ");
    QTest::newRow("generated") << Generate::ClassicPage << QString() << designPage.toLatin1();
    QTest::newRow("generated, then a line typed at its end")
        << Generate::ClassicPage << QStringLiteral("\nx\n") << (designPage + QStringLiteral("\r\nx\r\n")).toLatin1();
    // Outside the page for today's browsers, ä is saved as the single byte 0xE4.
    QTest::newRow("a character beyond ASCII")
        << Generate::Nothing << QStringLiteral("\u00E4") << QByteArray("\xE4");
    // The classic page declares no encoding and stays one byte a character;
    // the page for today's browsers declares UTF-8 and is saved so.
    QTest::newRow("the classic page with umlauts typed")
        << Generate::ClassicPage << QStringLiteral("Sch\u00F6ne Gr\u00FC\u00DFe")
        << QByteArray(designPageText) + "Sch\xF6ne Gr\xFC\xDF" "e";
    // The modern page saves ö as C3 B6, ü as C3 BC and ß as C3 9F, the UTF-8 byte pairs.
    QTest::newRow("the page for today's browsers with umlauts typed")
        << Generate::ModernPage << QStringLiteral("Sch\u00F6ne Gr\u00FC\u00DFe")
        << QByteArray("Sch\xC3\xB6ne Gr\xC3\xBC\xC3\x9F" "e");
}

void TestCommands::savePage()
{
    QFETCH(Generate, generate);
    QFETCH(QString, typed);
    QFETCH(QByteArray, saved);

    if (generate == Generate::ClassicPage)
        run(&TForm1::BitBtn20Click);
    if (generate == Generate::ModernPage) {
        run(&TForm1::generateModernCode);
        // The page is ASCII and declares UTF-8; its bytes come first, with
        // the LF line ends it was made with, not the code window's CR LF.
        const QString page = BuildModernPage(m_form->scheme().document());
        QVERIFY(page.contains(QStringLiteral("<meta charset=\"utf-8\" />")));
        QVERIFY(!page.contains(u'\r'));
        // Latin-1 and UTF-8 bytes agree only when every character is ASCII.
        QCOMPARE(page.toLatin1().toStdString(), page.toUtf8().toStdString());
        // The saved column holds only what follows the page, so the page's bytes are put in front.
        saved.prepend(page.toLatin1());
    }
    // Focus goes to the code window and the cursor to the end, so typing appends after any
    // generated page.
    m_form->Codefenster->setFocus();
    m_form->Codefenster->moveCursor(QTextCursor::End);
    for (QChar c : typed) {
        if (c == u'\n') {
            QTest::keyClick(m_form->Codefenster, Qt::Key_Return);
        } else if (c.unicode() < 0x80) {
            QTest::keyClicks(m_form->Codefenster, QString(c));
        } else {
            // QTest types ASCII only; a key with its text is what the keyboard sends.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            // sendEvent delivers the key synchronously, so the text is in place before the save
            // runs.
            QApplication::sendEvent(m_form->Codefenster, &press);
        }
    }

    const QString file = path("seite.html");
    m_host->fileAnswers.push_back(FakeDialogHost::confirmFile(file));
    run(&TForm1::BitBtn4Click);

    // Text was present, so no box appears, and SaveDialog1, the page dialog, was used.
    QCOMPARE(m_host->messages.size(), 0);
    QCOMPARE(m_host->fileDialogs, QList<const TFileDialog *>{&m_form->SaveDialog1});
    QCOMPARE(contentOf(file), saved);
}

// With no text in the window, save page shows an error box and opens no file dialog.
void TestCommands::savePageOnEmptyWindow()
{
    m_host->messageAnswers.push_back(MessageAnswer::Ok);
    run(&TForm1::BitBtn4Click);

    QCOMPARE(m_host->messages.size(), 1);
    const FakeDialogHost::Message &box = m_host->messages.first();
    QCOMPARE(box.text, QStringLiteral("Es ist noch kein Quelltext zur Speicherung vorhanden"));
    QCOMPARE(box.caption, QStringLiteral("Kein Code vorhanden"));
    QCOMPARE(box.buttons, MessageButtons::Ok);
    QCOMPARE(box.icon, MessageIcon::Error);
    QVERIFY(m_host->fileDialogs.isEmpty());
}

// Enter typed in the code window reads back as CR LF.
void TestCommands::generateReplacesTypedText()
{
    QTest::keyClicks(m_form->Codefenster, QStringLiteral("Hallo"));
    QTest::keyClick(m_form->Codefenster, Qt::Key_Return);
    QTest::keyClicks(m_form->Codefenster, QStringLiteral("Welt"));
    QCOMPARE(m_form->Codefenster->text(), QStringLiteral("Hallo\r\nWelt"));

    run(&TForm1::BitBtn20Click);
    QCOMPARE(m_form->Codefenster->text(), designPage);

    // Edited generated text is replaced as well.
    m_form->Codefenster->moveCursor(QTextCursor::Start);
    QTest::keyClicks(m_form->Codefenster, QStringLiteral("x"));
    run(&TForm1::BitBtn20Click);
    QCOMPARE(m_form->Codefenster->text(), designPage);
}

void TestCommands::fileErrorsReachErrorDisplay_data()
{
    QTest::addColumn<bool>("page");
    QTest::addColumn<QString>("messageStart");
    QTest::addColumn<QString>("messageEnd");

    // The folder does not exist, so neither file can be made there.
    QTest::newRow("save scheme") << false << QStringLiteral("In %1 kann nicht geschrieben werden.")
                                 << QStringLiteral("werden.");
    // The page message starts with the quoted path and ends with its own period; the reason comes
    // between them.
    QTest::newRow("save page") << true << QStringLiteral("Datei \"%1\" kann nicht erstellt werden. ")
                               << QStringLiteral(".");
}

void TestCommands::fileErrorsReachErrorDisplay()
{
    QFETCH(bool, page);
    QFETCH(QString, messageStart);
    QFETCH(QString, messageEnd);

    // The same missing "fehlt" folder fails both kinds of save; the page case first needs
    // generated text, or the empty-window box would come instead.
    const TForm1::Handler save = page ? &TForm1::BitBtn4Click : &TForm1::BitBtn3Click;
    const QString bad = path(page ? "fehlt/seite.html" : "fehlt/neu.kwm");
    const QString good = path(page ? "seite.html" : "neu.kwm");
    if (page)
        run(&TForm1::BitBtn20Click);
    const TColorScheme screen = screenScheme(*m_form);

    m_host->fileAnswers.push_back(FakeDialogHost::confirmFile(bad));
    run(save);

    QCOMPARE(m_host->errors.size(), 1);
    const QString message = m_host->errors.first();
    QVERIFY2(message.startsWith(messageStart.arg(bad)), qPrintable(message));
    QVERIFY2(message.endsWith(messageEnd), qPrintable(message));
    // The message's end must not double the final period.
    QVERIFY2(!message.endsWith(QStringLiteral("..")), qPrintable(message));
    // Nothing is created at the bad path, and the screen is unchanged.
    QVERIFY(!QFile::exists(bad));
    QCOMPARE(screenScheme(*m_form), screen);

    // The window goes on, and the same command succeeds into a good folder.
    m_host->fileAnswers.push_back(FakeDialogHost::confirmFile(good));
    // The same handler then succeeds, and the error count stays at 1.
    run(save);
    QCOMPARE(m_host->errors.size(), 1);
    // With the window untouched, a scheme save writes the default scheme file, and a page save
    // writes the design page.
    QCOMPARE(contentOf(good), page ? designPage.toLatin1() : defaultSchemeFile);
}

// Visit web site opens exactly the configured address and shows no message or error.
void TestCommands::visitWebSite()
{
    run(&TForm1::BitBtn5Click);
    QCOMPARE(m_host->urls, QList<QUrl>{QUrl(QStringLiteral(KOLBRIN_WEBSITE_URL))});
    QVERIFY(m_host->messages.isEmpty());
    QVERIFY(m_host->errors.isEmpty());
}

QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
