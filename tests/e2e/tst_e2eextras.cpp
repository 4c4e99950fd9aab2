// The extras menu of the real program under Xvfb, opened by a right click and
// by the keyboard alone: the page for today's browsers against kolbrin-cli's,
// a colour picked without the mouse, and the browser preview handed to a
// stand-in for the desktop's opener. Each case starts a run of its own.

#include "processrun.h"
#include "schemefixture.h"
#include "testfiles.h"
#include "waiting.h"
#include "xsession.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <memory>

#include <csignal>

namespace {

const QString fixtureTrack = QStringLiteral("#00FF00");
const QString fixtureFace = QStringLiteral("#FFFBF0");
// The same colours as the style sheets for today's browsers write them.
const QString fixtureCssTrack = QStringLiteral("#0f0");
const QString fixtureCssFace = QStringLiteral("#fffbf0");

// What the keyboard picks for Face, as typed and as a scheme file holds it
// (blue, green, red from the high byte down).
const QString pickedFace = QStringLiteral("#2468AC");
const QRgb pickedFaceRgb = 0x2468AC;
const QByteArray pickedFaceValue = QByteArray::number(0xAC6824);

const QRgb fixtureFaceRgb = 0xFFFBF0;

// Client-area places: the face swatch's inside within its black frame, the
// preview's scrollbar, the faces of its two buttons, and its track.
const QRect faceSwatchInside(98, 196, 33, 19);
const QRect previewBar(274, 62, 65, 138);
const QPoint previewFace(300, 110);
const QPoint previewFace2(300, 185);
const QPoint previewTrack(300, 150);

QByteArray keyOf(const QByteArray &scheme, const QByteArray &key)
{
    for (const QByteArray &line : scheme.split('\n')) {
        if (line.startsWith(key + '='))
            return line.mid(key.size() + 1).trimmed();
    }
    return {};
}

} // namespace

class TestExtrasMenu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void modernCodeFromTheMenu();
    void faceByKeyboardAlone();
    void browserPreviewGetsTheColours();
    void closeTakesThePreviewAlong();
    void signalTakesThePreviewAlong_data();
    void signalTakesThePreviewAlong();

private:
    // Opens the menu with `trigger` and gives the menu's window.
    template <typename Trigger>
    QString openMenu(Trigger trigger);

    // Opens "Im Browser ansehen" in `main` and waits for the opener's copy.
    void openPreview(const QString &main);

    XSession m_x;
    std::unique_ptr<KolbrinProgram> m_program;
    QString m_main;
    QString m_scheme; // the fixture, loaded into every case's run
    std::unique_ptr<QTemporaryDir> m_files;
    QString m_opened; // where the stand-in opener keeps the page it was handed
    QProcessEnvironment m_withOpener;
};

void TestExtrasMenu::initTestCase()
{
    m_x.start();
    if (QTest::currentTestFailed())
        return;
    m_files = std::make_unique<QTemporaryDir>();
    QVERIFY(m_files->isValid());

    // Qt without a desktop environment hands a local file to the first
    // xdg-open in PATH; this one keeps the page and the address it got.
    const QString bin = m_files->filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(bin));
    m_opened = m_files->filePath(QStringLiteral("geoeffnet.html"));
    const QString opener = bin + QStringLiteral("/xdg-open");
    QVERIFY(writeExecutable(opener, QStringLiteral("#!/bin/sh\n"
                                                   "case \"$1\" in file://*) ;; *) exit 1 ;; esac\n"
                                                   "printf '%s' \"$1\" > '%1.url'\n"
                                                   "cp -- \"${1#file://}\" '%1.part' && mv -- '%1.part' '%1'\n")
                                        .arg(m_opened)
                                        .toUtf8()));

    m_withOpener.insert(QStringLiteral("PATH"), bin + u':' + qEnvironmentVariable("PATH"));
    m_scheme = m_files->filePath(QStringLiteral("direkt.kwm"));
    QVERIFY(writeContent(m_scheme, fixture));
}

// A fresh run with the fixture loaded and no page handed on yet; the signal
// cases start their own.
void TestExtrasMenu::init()
{
    QFile::remove(m_opened);
    QFile::remove(m_opened + QStringLiteral(".url"));
    if (QByteArrayView(QTest::currentTestFunction()) == "signalTakesThePreviewAlong")
        return;
    m_program = std::make_unique<KolbrinProgram>();
    m_program->start(m_x, {}, m_withOpener);
    if (QTest::currentTestFailed())
        return;
    m_main = m_program->mainWindow();
    m_x.openThrough(m_main, m_scheme);
}

void TestExtrasMenu::cleanup()
{
    if (m_program)
        m_program->kill();
    m_program.reset();
}

void TestExtrasMenu::openPreview(const QString &main)
{
    const QString menu = m_x.clickForNewWindow(main, faceSwatch, 3);
    if (QTest::currentTestFailed())
        return;
    m_x.xdo({QStringLiteral("key"), QStringLiteral("b")}); // "Im &Browser ansehen"
    m_x.waitUntilClosed(menu);
}

template <typename Trigger>
QString TestExtrasMenu::openMenu(Trigger trigger)
{
    const QStringList before = m_x.programWindows();
    trigger();
    return m_x.waitForNewWindow(before);
}

void TestExtrasMenu::modernCodeFromTheMenu()
{
    const QString &scheme = m_scheme;
    const QString menu = m_x.clickForNewWindow(m_main, previewTrack, 3);
    if (QTest::currentTestFailed())
        return;
    // The menu opens where the pointer is; the picture is the README's.
    const QRect window = m_x.windowGeometry(m_main);
    const QRect menuArea = m_x.windowGeometry(menu);
    QCOMPARE(menuArea.topLeft(), window.topLeft() + previewTrack);
    m_x.screenshot(window.united(menuArea)).save(QStringLiteral("menu.png"));

    m_x.xdo({QStringLiteral("key"), QStringLiteral("e")}); // "Code für heutige Browser &erzeugen"
    m_x.waitUntilClosed(menu);

    const QString page = m_files->filePath(QStringLiteral("heute.html"));
    m_x.saveThrough(m_main, savePage, page);
    const ProcessRun cli = runProcess(QStringLiteral(KOLBRIN_CLI), {QStringLiteral("modern"), scheme});
    QVERIFY2(cli.exitedNormally() && cli.exitCode == 0, cli.report().constData());
    QVERIFY(cli.out.contains("::-webkit-scrollbar-thumb"));
    waitForFile(page, cli.out);
}

void TestExtrasMenu::faceByKeyboardAlone()
{
    // The loaded scheme is painted once the event loop gets to it, which
    // under load may come after the file dialog has gone.
    QVERIFY2(waitUntil([&] { return (m_x.screenshot(m_main).pixel(previewFace) & 0xFFFFFF) == fixtureFaceRgb; }),
             qPrintable(waitedInVain(QStringLiteral("the loaded face colour in the preview"))));

    // A button gets the focus the way a user gives it: the question of "Neues
    // Schema", answered "Nein", changes nothing and leaves it on the button.
    m_x.keys(m_x.clickForWindow(m_main, newScheme, questionTitle), {QStringLiteral("Escape")});
    m_x.waitUntilGone(questionTitle);

    const QString menu = m_x.actForNewWindow([&] { m_x.keys(m_main, {QStringLiteral("shift+F10")}); });
    if (QTest::currentTestFailed())
        return;
    const QString roles = openMenu([&] { m_x.xdo({QStringLiteral("key"), QStringLiteral("f")}); }); // "&Farbe wählen"
    if (QTest::currentTestFailed())
        return;
    // From Arrow down past Track, 3DLight, Highlight, Darkshadow and Shadow.
    QStringList keys = {QStringLiteral("key")};
    keys << QStringList(6, QStringLiteral("Down")) << QStringLiteral("Return");
    m_x.xdo(keys);
    m_x.chooseColour(pickedFace);
    m_x.waitUntilClosed(roles);
    m_x.waitUntilClosed(menu);

    const QString saved = m_files->filePath(QStringLiteral("tastatur.kwm"));
    m_x.saveThrough(m_main, saveScheme, saved);
    QVERIFY2(waitUntil([&] { return keyOf(contentOf(saved), "Face") == pickedFaceValue; }),
             qPrintable(waitedInVain(QStringLiteral("Face=%1 in %2").arg(QLatin1String(pickedFaceValue), saved))));
    // Only Face changed.
    QByteArray expected = fixture;
    expected.replace("Face=15793151", "Face=" + pickedFaceValue);
    QCOMPARE(contentOf(saved), expected);

    const QImage shot = m_x.screenshot(m_main);
    QVERIFY(!shot.isNull());
    for (int y = faceSwatchInside.top(); y <= faceSwatchInside.bottom(); ++y) {
        for (int x = faceSwatchInside.left(); x <= faceSwatchInside.right(); ++x)
            QCOMPARE(shot.pixel(x, y) & 0xFFFFFF, pickedFaceRgb);
    }
    QCOMPARE(shot.pixel(previewFace) & 0xFFFFFF, pickedFaceRgb);
    QCOMPARE(shot.pixel(previewFace2) & 0xFFFFFF, pickedFaceRgb);
    // The fills that shape the arrow are face shapes too: nothing of the old
    // face is left anywhere on the bar.
    for (int y = previewBar.top(); y <= previewBar.bottom(); ++y) {
        for (int x = previewBar.left(); x <= previewBar.right(); ++x)
            QVERIFY2((shot.pixel(x, y) & 0xFFFFFF) != fixtureFaceRgb, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
    }
}

void TestExtrasMenu::browserPreviewGetsTheColours()
{
    openPreview(m_main);
    if (QTest::currentTestFailed())
        return;

    QVERIFY2(waitUntil([&] { return QFile::exists(m_opened); }),
             qPrintable(waitedInVain(QStringLiteral("the page handed to the opener, %1").arg(m_opened))));
    const QString url = QString::fromUtf8(contentOf(m_opened + QStringLiteral(".url")));
    QVERIFY2(url.startsWith(QStringLiteral("file://") + m_program->runtime() + u'/'), qPrintable(url));
    // The file is still there for the browser to read while the run lasts.
    QVERIFY(QFile::exists(QUrl(url).toLocalFile()));

    const QString demo = QString::fromUtf8(contentOf(m_opened));
    const auto holds = [&demo](const QString &pattern) {
        return demo.contains(QRegularExpression(pattern));
    };
    QVERIFY2(holds(QStringLiteral("::-webkit-scrollbar-thumb,\\s*::-webkit-scrollbar-button \\{\\s*"
                                  "background-color: %1;").arg(fixtureCssFace)),
             qPrintable(demo));
    QVERIFY2(holds(QStringLiteral("scrollbar-color: %1 %2;").arg(fixtureCssFace, fixtureCssTrack)), qPrintable(demo));
    QVERIFY2(holds(QStringLiteral("scrollbar-face-color: %1;").arg(fixtureCssFace)), qPrintable(demo));
}

void TestExtrasMenu::closeTakesThePreviewAlong()
{
    openPreview(m_main);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(waitUntil([&] { return QFile::exists(m_opened); }),
             qPrintable(waitedInVain(QStringLiteral("the page handed to the opener, %1").arg(m_opened))));
    QVERIFY(!everythingIn(m_program->runtime()).filter(QStringLiteral("vorschau.html")).isEmpty());

    m_x.sendClose(m_main);
    m_program->waitForCleanExit();
    QCOMPARE(m_program->leftovers(), QStringList());
}

void TestExtrasMenu::signalTakesThePreviewAlong_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM; // kill, and the session's end
    QTest::newRow("SIGINT") << SIGINT;   // Ctrl+C in the terminal it was started from
    QTest::newRow("SIGHUP") << SIGHUP;   // the terminal closed
}

// A run of its own: the preview's folder is made, then the signal ends the run.
void TestExtrasMenu::signalTakesThePreviewAlong()
{
    QFETCH(int, signal);
    KolbrinProgram program;
    program.start(m_x, {}, m_withOpener);
    if (QTest::currentTestFailed())
        return;
    openPreview(program.mainWindow());
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(waitUntil([&] { return !everythingIn(program.runtime()).filter(QStringLiteral("vorschau.html")).isEmpty(); }),
             qPrintable(waitedInVain(QStringLiteral("vorschau.html in %1").arg(program.runtime()))));

    QCOMPARE(::kill(pid_t(program.process().processId()), signal), 0);
    program.waitForCleanExit();
    QCOMPARE(program.leftovers(), QStringList());
}

QTEST_GUILESS_MAIN(TestExtrasMenu)
#include "tst_e2eextras.moc"
