// The main window as designed: controls, texts, focus, keys, dialogs, the
// stand-in controls' painting, and the error display.

#include "designfont.h"
#include "errordisplay.h"
#include "tbevel.h"
#include "tbitbtn.h"
#include "tform1.h"
#include "tjvshape.h"
#include "tlabel.h"
#include "tmemo.h"
#include "windowfixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

// Each test works on the fixture's m_form, the window under test, and on m_host, which records the
// messages, file dialogs and errors the form raises and hands out queued file answers, so a test
// can both drive a command and count what it asked for.
class TestMainWindow : public QObject, protected WindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls this before every test function and every data row, so each starts from a
    // newly opened window rather than one left with typed text or counted dialogs.
    void init();
    // Runs after every test function and row, closing the window that init opened.
    void cleanup();

    void window();
    void geometry_data();
    void geometry();
    void captions_data();
    void captions();
    void hints_data();
    void hints();
    void cursorsAndFocusPolicy();
    void creationOrder();
    void tabOrder();
    void keysRunFocusedButton_data();
    void keysRunFocusedButton();
    void codeWindowKeys();
    void codeWindowText_data();
    void codeWindowText();
    void codeWindowSettings();
    void dialogSettings();
    void formCreatePointsSchemeDialogsAtProgramFolder();
    void bevelLines();
    void picturesDrawnTransparent();
    void errorPeriodRule_data();
    void errorPeriodRule();
    void failedCommandReachesErrorDisplay();

private:
    // Looks up a control among the form's direct children only, so a control moved into a
    // container is not found.
    QWidget *control(const QString &name) const;
};

void TestMainWindow::initTestCase()
{
    installDesignFont();
    // The label widths below are those of the design font; without it they differ.
    QCOMPARE(QFontInfo(designFont()).family(), QStringLiteral("MS Sans Serif"));
}

void TestMainWindow::init()
{
    QVERIFY(openWindow());
}

void TestMainWindow::cleanup()
{
    closeWindow();
}

QWidget *TestMainWindow::control(const QString &name) const
{
    // Restricting the search to direct children makes geometry() below relative to the form
    // itself.
    QWidget *found = m_form->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
    // qFatal ends the whole run instead of failing one row, so a renamed control stops every test
    // at once; a pointer that is returned is never null.
    if (!found)
        qFatal("no control named %s", qPrintable(name));
    return found;
}

void TestMainWindow::window()
{
    QCOMPARE(m_form->objectName(), QStringLiteral("Form1"));
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Vorlind MyKolbrin"));
    // Size, minimum and maximum all equal keep the window at one size; with no maximize hint it
    // cannot be enlarged from the title bar either.
    QCOMPARE(m_form->size(), QSize(395, 420));
    QCOMPARE(m_form->minimumSize(), QSize(395, 420));
    QCOMPARE(m_form->maximumSize(), QSize(395, 420));
    QCOMPARE(m_form->pos(), QPoint(238, 105));
    const Qt::WindowFlags flags = m_form->windowFlags();
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(m_form->toolTip().isEmpty());
}

void TestMainWindow::geometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    // Each row is left, top, width and height in the form's own coordinates. For example the three
    // top buttons tile one line: 6 + 128 = 134, 134 + 127 = 261, 261 + 128 = 389, and Bevel2 at
    // 5,5 sized 385 by 27 covers columns 5 to 389 and rows 5 to 31, one pixel around them.
    const struct { const char *name; int left, top, width, height; } rows[] = {
        {"BitBtn1", 6, 6, 128, 25},    {"BitBtn2", 134, 6, 127, 25},  {"BitBtn3", 261, 6, 128, 25},
        {"BitBtn20", 6, 231, 192, 25}, {"BitBtn4", 198, 231, 191, 25}, {"BitBtn5", 6, 386, 383, 25},
        {"Bevel2", 5, 5, 385, 27},     {"Bevel4", 5, 230, 385, 27},   {"Bevel1", 5, 385, 385, 27},
        {"Codefenster", 5, 265, 385, 110},
        {"Label15", 63, 48, 27, 13},   {"Label16", 62, 73, 28, 13},   {"Label17", 53, 98, 37, 13},
        {"Label18", 49, 123, 41, 13},  {"Label19", 30, 148, 60, 13},  {"Label20", 51, 173, 39, 13},
        {"Label21", 66, 198, 24, 13},
        {"ArrowS", 97, 45, 35, 21},    {"ScrollbarS", 97, 70, 35, 21}, {"DLightS", 97, 95, 35, 21},
        {"HighlightS", 97, 120, 35, 21}, {"DarkshadowS", 97, 145, 35, 21}, {"ShadowS", 97, 170, 35, 21},
        {"FaceS", 97, 195, 35, 21},
        {"Shape2", 225, 45, 164, 171}, {"Scrollbar", 274, 62, 65, 138}, {"Darkshadow", 274, 62, 65, 65},
        {"DLight", 274, 62, 61, 61},   {"Shadow", 278, 66, 57, 57},   {"Highlight", 278, 66, 53, 53},
        {"Face", 281, 69, 50, 50},     {"Arrow", 290, 86, 29, 17},    {"fill5", 283, 86, 12, 13},
        {"fill3", 285, 82, 14, 13},    {"fill1", 289, 78, 14, 13},    {"fill2", 306, 78, 14, 13},
        {"fill4", 310, 82, 14, 13},    {"fill6", 314, 86, 12, 13},    {"Darkshadow2", 274, 163, 65, 37},
        {"DLight2", 274, 163, 61, 37}, {"Shadow2", 278, 167, 57, 33}, {"Highlight2", 278, 167, 53, 33},
        {"Face2", 281, 170, 50, 30},
    };
    // The control's name serves as both the row name and the name column.
    for (const auto &row : rows)
        QTest::newRow(row.name) << QString::fromLatin1(row.name) << QRect(row.left, row.top, row.width, row.height);
}

void TestMainWindow::geometry()
{
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    QCOMPARE(control(name)->geometry(), rect);
}

void TestMainWindow::captions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("BitBtn1") << u"BitBtn1"_s << u"Neues Schema"_s;
    QTest::newRow("BitBtn2") << u"BitBtn2"_s << u"Schema Laden"_s;
    QTest::newRow("BitBtn3") << u"BitBtn3"_s << u"Schema Speichern"_s;
    QTest::newRow("BitBtn20") << u"BitBtn20"_s << u"HTML-Code erzeugen"_s;
    QTest::newRow("BitBtn4") << u"BitBtn4"_s << u"HTML-Seite speichern"_s;
    QTest::newRow("BitBtn5") << u"BitBtn5"_s << u"Vorlind MyKolbrin      Copyright \u00A9 2026 Vorlind"_s;
    QTest::newRow("Label15") << u"Label15"_s << u"Arrow"_s;
    QTest::newRow("Label16") << u"Label16"_s << u"Track"_s;
    QTest::newRow("Label17") << u"Label17"_s << u"3DLight"_s;
    QTest::newRow("Label18") << u"Label18"_s << u"Highlight"_s;
    QTest::newRow("Label19") << u"Label19"_s << u"Darkshadow"_s;
    QTest::newRow("Label20") << u"Label20"_s << u"Shadow"_s;
    QTest::newRow("Label21") << u"Label21"_s << u"Face"_s;
}

void TestMainWindow::captions()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QWidget *widget = control(name);
    // Rows name only buttons and labels: buttons are checked through text(), anything else through
    // the label's caption().
    if (auto *button = qobject_cast<TBitBtn *>(widget))
        QCOMPARE(button->text(), caption);
    else
        QCOMPARE(qobject_cast<TLabel *>(widget)->caption(), caption);
}

void TestMainWindow::hints_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("hint");
    // One hint is shared by all seven swatches; rows with an empty hint check that the control has
    // no tooltip.
    const char *swatch = "W\u00E4hlen Sie den gew\u00FCnschten Farbwert";
    const struct { const char *name; const char *hint; } rows[] = {
        {"BitBtn1", "Erstellen Sie ein neues Farbschema"},
        {"BitBtn2", "Laden Sie ein vorhandenes Farbschema"},
        {"BitBtn3", "Speichern Sie das aktuelle Farbschema"},
        {"BitBtn20", "Erzeugen Sie den HTML-Code zum aktuellen Farbschema"},
        {"BitBtn4", "Speichern Sie den HTML-Code als HTML-Seite"},
        {"BitBtn5", "Jetzt das Vorlind besuchen und viele weitere tolle Dinge f\u00FCr Webmaster finden"},
        {"ArrowS", swatch}, {"ScrollbarS", swatch}, {"DLightS", swatch}, {"HighlightS", swatch},
        {"DarkshadowS", swatch}, {"ShadowS", swatch}, {"FaceS", swatch},
        {"Shape2", ""}, {"Scrollbar", "Track (Scrollbar)"}, {"Darkshadow", "Darkshadow"},
        {"DLight", "3DLight"}, {"Shadow", "Shadow"}, {"Highlight", "Highlight"}, {"Face", "Face"},
        {"Arrow", "Arrow"}, {"fill1", "Face"}, {"fill2", "Face"}, {"fill3", "Face"}, {"fill4", "Face"},
        {"fill5", "Face"}, {"fill6", "Face"}, {"Darkshadow2", "Darkshadow"}, {"DLight2", "3DLight"},
        {"Shadow2", "Shadow"}, {"Highlight2", "Highlight"}, {"Face2", "Face"},
        {"Label15", ""}, {"Label21", ""}, {"Bevel1", ""}, {"Bevel2", ""}, {"Bevel4", ""}, {"Codefenster", ""},
    };
    // Names are plain ASCII, so Latin-1 suffices for them; hints hold non-ASCII letters and are
    // decoded with fromUtf8.
    for (const auto &row : rows)
        QTest::newRow(row.name) << QString::fromLatin1(row.name) << QString::fromUtf8(row.hint);
}

void TestMainWindow::hints()
{
    QFETCH(QString, name);
    QFETCH(QString, hint);
    QCOMPARE(control(name)->toolTip(), hint);
}

void TestMainWindow::cursorsAndFocusPolicy()
{
    for (TJvShape *shape : m_form->findChildren<TJvShape *>()) {
        // Only the swatches end in a capital S, e.g. "FaceS" is true and "Face" false, so only
        // they show the pointing hand.
        const bool swatch = shape->objectName().endsWith(QLatin1Char('S'));
        QCOMPARE(shape->cursor().shape(), swatch ? Qt::PointingHandCursor : Qt::ArrowCursor);
        QCOMPARE(shape->focusPolicy(), Qt::NoFocus);
    }
    for (QWidget *widget : m_form->findChildren<QWidget *>()) {
        // Labels and bevels take no focus and let mouse events through to the controls beneath
        // them.
        if (qobject_cast<TLabel *>(widget) || qobject_cast<TBevel *>(widget)) {
            QCOMPARE(widget->focusPolicy(), Qt::NoFocus);
            QVERIFY(widget->testAttribute(Qt::WA_TransparentForMouseEvents));
        }
    }
    // The code window's text takes its I-beam once the window has painted.
    auto *code = qobject_cast<TMemo *>(control(QStringLiteral("Codefenster")));
    QVERIFY(code);
    // QTRY_COMPARE_WITH_TIMEOUT processes events and polls for up to 10000 ms until the viewport
    // shows the I-beam.
    QTRY_COMPARE_WITH_TIMEOUT(code->viewport()->cursor().shape(), Qt::IBeamCursor, 10000);
    // No button is default or auto-default, so Return runs only the button that has focus, as
    // keysRunFocusedButton relies on.
    for (TBitBtn *button : m_form->findChildren<TBitBtn *>()) {
        QCOMPARE(button->cursor().shape(), Qt::ArrowCursor);
        QVERIFY(!button->isDefault());
        QVERIFY(!button->autoDefault());
    }
}

void TestMainWindow::creationOrder()
{
    // Later siblings lie above earlier ones, so this order is the stacking.
    QStringList names;
    // children() lists the form's children in creation order; non-widget children are skipped so
    // only controls are compared.
    for (QObject *child : m_form->children())
        if (child->isWidgetType())
            names << child->objectName();
    const char *const expectedNames[] = {
        "Shape2", "Scrollbar", "Darkshadow", "DLight", "Shadow", "Highlight", "Face", "Arrow",
        "fill5", "fill3", "fill1", "fill2", "fill4", "fill6", "Darkshadow2", "DLight2", "Shadow2",
        "Highlight2", "Face2", "Label15", "Label16", "Label17", "Label18", "Label19", "Label20",
        "Label21", "FaceS", "ArrowS", "ScrollbarS", "DLightS", "HighlightS", "DarkshadowS", "ShadowS",
        "Bevel4", "Bevel2", "Bevel1", "Codefenster", "BitBtn20", "BitBtn1", "BitBtn2", "BitBtn3",
        "BitBtn4", "BitBtn5",
    };
    QStringList expected;
    for (const char *name : expectedNames)
        expected << QString::fromLatin1(name);
    QCOMPARE(names, expected);
}

void TestMainWindow::tabOrder()
{
    // The window is activated and awaited first; without an active window there is no focus widget
    // to send keys to.
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QCOMPARE(QApplication::focusWidget(), m_form->BitBtn1);

    QStringList forward;
    // Seven presses cover the six tab stops and wrap once, so the last name read is BitBtn1 again.
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        forward << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(forward, (QStringList{u"BitBtn2"_s, u"BitBtn3"_s, u"BitBtn20"_s, u"BitBtn4"_s, u"Codefenster"_s, u"BitBtn5"_s, u"BitBtn1"_s}));

    QStringList backward;
    for (int i = 0; i < 7; ++i) {
        // Backtab is sent with Shift held, as a Shift+Tab press arrives; the seven steps walk the
        // same ring in reverse from BitBtn1.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        backward << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(backward, (QStringList{u"BitBtn5"_s, u"Codefenster"_s, u"BitBtn4"_s, u"BitBtn20"_s, u"BitBtn3"_s, u"BitBtn2"_s, u"BitBtn1"_s}));
    // Moving focus alone must run no command: no message and no file dialog.
    QVERIFY(m_host->messages.isEmpty());
    QCOMPARE(m_host->fileDialogs.size(), 0);
}

void TestMainWindow::keysRunFocusedButton_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void TestMainWindow::keysRunFocusedButton()
{
    QFETCH(int, key);
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    m_form->BitBtn3->setFocus();
    // A keypad Enter press carries the keypad modifier, so it is sent with one to match.
    const Qt::KeyboardModifiers modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyClick(m_form->BitBtn3, Qt::Key(key), modifiers);
    QCOMPARE(m_host->fileDialogs.size(), 1); // "Schema Speichern" ran its save dialog
    QVERIFY(m_host->messages.isEmpty());
}

void TestMainWindow::codeWindowKeys()
{
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    // Focus is set first so that the key presses below reach the memo.
    m_form->Codefenster->setFocus();
    QTest::keyClicks(m_form->Codefenster, QStringLiteral("ab"));
    QTest::keyClick(m_form->Codefenster, Qt::Key_Return);
    QTest::keyClicks(m_form->Codefenster, QStringLiteral("c"));
    // Return inside the memo adds a line break, kept as CR LF, instead of running a button.
    QCOMPARE(m_form->Codefenster->text(), QStringLiteral("ab\r\nc"));
    QVERIFY(m_host->messages.isEmpty());
    QCOMPARE(m_host->fileDialogs.size(), 0);

    // With tabChangesFocus set, Tab moves on to the next stop, BitBtn5, and the text stays
    // unchanged.
    QTest::keyClick(m_form->Codefenster, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_form->BitBtn5);
    QCOMPARE(m_form->Codefenster->text(), QStringLiteral("ab\r\nc"));
}

void TestMainWindow::codeWindowText_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("text");
    // text() gives CR LF line ends: a lone LF is widened ("a\nb" becomes "a\r\nb"), an existing CR
    // LF is not doubled, and other characters pass through unchanged.
    QTest::newRow("empty") << u""_s << u""_s;
    QTest::newRow("CR LF kept") << u"a\r\nb\r\n"_s << u"a\r\nb\r\n"_s;
    QTest::newRow("LF becomes CR LF") << u"a\nb"_s << u"a\r\nb"_s;
    QTest::newRow("blank lines") << u"\r\n\r\n"_s << u"\r\n\r\n"_s;
    QTest::newRow("no-break space and umlaut kept") << QStringLiteral("\u00A0\u00E4 x") << QStringLiteral("\u00A0\u00E4 x");
}

void TestMainWindow::codeWindowText()
{
    QFETCH(QString, given);
    QFETCH(QString, text);
    m_form->Codefenster->setText(given);
    QCOMPARE(m_form->Codefenster->text(), text);
}

void TestMainWindow::codeWindowSettings()
{
    TMemo *memo = m_form->Codefenster;
    QVERIFY(memo->text().isEmpty());
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QVERIFY(!memo->isReadOnly());
    QVERIFY(memo->tabChangesFocus());
    // Under NoWrap one 500-character line stays a single block and can only be reached by
    // scrolling sideways.
    memo->setText(QString(500, QLatin1Char('x')));
    QVERIFY(memo->horizontalScrollBar()->maximum() > 0); // the long line scrolls sideways
    QCOMPARE(memo->document()->blockCount(), 1);
}

void TestMainWindow::dialogSettings()
{
    const TFileDialog &page = m_form->SaveDialog1;
    QCOMPARE(page.kind, TFileDialog::Kind::Save);
    QCOMPARE(page.filters, (QStringList{u"HTML-Dokumente (*.html)"_s, u"Alle Dateien (*.*)"_s}));
    // Index 0 selects the first filter, the HTML documents.
    QCOMPARE(page.filterIndex, 0);
    QCOMPARE(page.fileName, QStringLiteral("seite"));
    QCOMPARE(page.defaultExt, QStringLiteral("html"));
    QVERIFY(page.overwritePrompt);
    QVERIFY(!page.pathMustExist);
    QVERIFY(page.initialDir.isEmpty());

    const TFileDialog &open = m_form->OpenDialog1;
    QCOMPARE(open.kind, TFileDialog::Kind::Open);
    QCOMPARE(open.filters, QStringList{u"Kolbrin Farbwerte (*.kwm)"_s});
    QVERIFY(open.fileName.isEmpty());
    QVERIFY(open.defaultExt.isEmpty());
    QVERIFY(!open.overwritePrompt);
    QVERIFY(!open.pathMustExist);

    const TFileDialog &scheme = m_form->SaveDialog2;
    QCOMPARE(scheme.kind, TFileDialog::Kind::Save);
    QCOMPARE(scheme.filters, QStringList{u"Kolbrin Farbwerte (*.kwm)"_s});
    QCOMPARE(scheme.fileName, QStringLiteral("neu.kwm"));
    QCOMPARE(scheme.defaultExt, QStringLiteral("kwm"));
    QVERIFY(scheme.overwritePrompt);
    QVERIFY(scheme.pathMustExist);

    // The colour dialog starts at colour 0, and every custom slot is empty.
    QCOMPARE(m_form->ColorDialog1.color, TColor(0));
    for (const auto &slot : m_form->ColorDialog1.customColors)
        QVERIFY(!slot.has_value());
}

void TestMainWindow::formCreatePointsSchemeDialogsAtProgramFolder()
{
    // Started from another folder, the scheme dialogs still start beside the program.
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    // The form gets its own host here, set to cancel any dialog with no queued answer, and is
    // built while the current folder is the temporary one.
    FakeDialogHost host(FakeDialogHost::Unqueued::Cancel);
    TForm1 form(host);
    // The current folder is put back at once so later tests are unaffected; the form keeps the
    // initial folders it set while being built.
    QDir::setCurrent(before);

    // The program's folder with a trailing slash; both scheme dialogs must start there, while the
    // HTML save dialog keeps no initial folder.
    const QString folder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    QCOMPARE(form.OpenDialog1.initialDir, folder);
    QCOMPARE(form.SaveDialog2.initialDir, folder);
    QVERIFY(form.SaveDialog1.initialDir.isEmpty());
    // Confirms the folder is the test program's own ui folder and not the temporary one.
    QVERIFY(folder.endsWith(QStringLiteral("/ui/")));
}

void TestMainWindow::bevelLines()
{
    // The grabbed window is converted to RGB32 so that pixels compare as plain RGB values.
    const QImage image = m_form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb shadow = qRgb(128, 128, 128);    // classic button shadow
    const QRgb highlight = qRgb(255, 255, 255); // classic button highlight
    const struct { const char *name; int left, top; } bevels[] = {{"Bevel2", 5, 5}, {"Bevel4", 5, 230}, {"Bevel1", 5, 385}};
    for (const auto &bevel : bevels) {
        // right and bottom are the bevel's last column and row: for Bevel2, columns 5 to 389 and
        // rows 5 to 31.
        const int right = bevel.left + 384;
        const int bottom = bevel.top + 26;
        // The shadow top edge stops one column short of right, leaving the top-right corner to the
        // highlight line; the highlight bottom edge starts one column after left, leaving the
        // bottom-left corner to the shadow line.
        for (int x = bevel.left; x < right; ++x)
            QCOMPARE(image.pixel(x, bevel.top), shadow);
        for (int y = bevel.top; y <= bottom; ++y)
            QCOMPARE(image.pixel(bevel.left, y), shadow);   // bottom-left corner included
        for (int y = bevel.top; y <= bottom; ++y)
            QCOMPARE(image.pixel(right, y), highlight);     // top-right corner included
        for (int x = bevel.left + 1; x <= right; ++x)
            QCOMPARE(image.pixel(x, bottom), highlight);
    }
}

void TestMainWindow::picturesDrawnTransparent()
{
    for (TBitBtn *button : m_form->findChildren<TBitBtn *>()) {
        // Every button shows a 16 by 16 picture.
        QCOMPARE(button->iconSize(), QSize(16, 16));
        const QImage picture = button->icon().pixmap(16, 16).toImage();
        QCOMPARE(picture.size(), QSize(16, 16));
        QCOMPARE(qAlpha(picture.pixel(0, 0)), 0); // every picture has a magenta corner
    }
    // A single magenta pixel anywhere in the window would mean a picture's magenta was painted
    // rather than left transparent, so the count must be zero.
    const QImage image = m_form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int magenta = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            magenta += image.pixel(x, y) == qRgb(255, 0, 255);
    QCOMPARE(magenta, 0);
}

void TestMainWindow::errorPeriodRule_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    // The rows fit this rule: an empty message stays empty; a last character coded above the
    // period, such as a letter, a digit, '/' or 'ß', gets a period added; the period itself, and
    // characters coded below it such as ')', '"', '!', '-' and the blank, get none.
    QTest::newRow("empty") << u""_s << u""_s;
    QTest::newRow("letter") << u"Stream-Schreibfehler"_s << u"Stream-Schreibfehler."_s;
    QTest::newRow("digit") << u"Fehler 5"_s << u"Fehler 5."_s;
    QTest::newRow("period") << u"Schon fertig."_s << u"Schon fertig."_s;
    QTest::newRow("closing parenthesis") << u"Fehler (5)"_s << u"Fehler (5)"_s;
    QTest::newRow("quotation mark") << u"Datei \"a\""_s << u"Datei \"a\""_s;
    QTest::newRow("exclamation mark") << u"Achtung!"_s << u"Achtung!"_s;
    QTest::newRow("hyphen, below the period") << u"a-"_s << u"a-"_s;
    QTest::newRow("slash, above the period") << u"a/"_s << u"a/."_s;
    QTest::newRow("blank") << u"a "_s << u"a "_s;
    QTest::newRow("umlaut") << QStringLiteral("gro\u00DF") << QStringLiteral("gro\u00DF.");
}

void TestMainWindow::errorPeriodRule()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(completeErrorMessage(message), shown);
}

void TestMainWindow::failedCommandReachesErrorDisplay()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The folder "fehlt" is never created, so the chosen file cannot be written.
    const QString missing = dir.path() + QStringLiteral("/fehlt/neu.kwm");
    // The host answers the next file dialog by confirming this path.
    m_host->fileAnswers.push_back(FakeDialogHost::confirmFile(missing));

    QTest::mouseClick(m_form->BitBtn3, Qt::LeftButton);
    // The failure reaches the host's error list as exactly one message naming the path.
    QCOMPARE(m_host->errors, QStringList{u"In "_s + missing + u" kann nicht geschrieben werden."_s});

    // The window stays usable: the command runs and fails again.
    m_host->fileAnswers.push_back(FakeDialogHost::confirmFile(missing));
    // Each click opens the dialog again and so needs its own queued answer.
    QTest::mouseClick(m_form->BitBtn3, Qt::LeftButton);
    QCOMPARE(m_host->errors.size(), 2);
    QVERIFY(m_form->isVisible());
}

// QTEST_MAIN builds a full application object, which this test's windows and key presses need.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
