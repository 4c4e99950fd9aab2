// The real program's window as a desktop shows it: the exact titles of its
// windows, a command line that changes nothing, a run that ends with its
// main window, and a killed run that leaves nothing behind. Each case starts
// a program of its own on the shared X server.

#include "testfiles.h"
#include "waiting.h"
#include "xsession.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const QString mainTitle = QStringLiteral("Vorlind MyKolbrin");
// Where the window opens and how big its client area is, by design.
const QRect designedGeometry(238, 105, 395, 420);
// A point of the bare form surface, left of the Highlight label.
const QPoint formSurface(20, 120);

// A scheme nothing like the desktop's colours: loaded, it would show at once.
const QByteArray loudScheme = "[Vorlind Kolbrin Farbschema]\r\n"
                              "Arrow=255\r\nScrollbar=65280\r\nDLight=16711680\r\nHighlight=65535\r\n"
                              "Darkshadow=16711935\r\nShadow=16776960\r\nFace=8388608\r\nBackground=128\r\n";

// Qt's window content before the first paint is the root window's, which
// is pure black or white on Xvfb; the form's surface is neither.
bool painted(const QImage &shot)
{
    if (shot.isNull() || !shot.rect().contains(formSurface))
        return false;
    const QRgb pixel = shot.pixel(formSurface) & 0xFFFFFF;
    return pixel != 0x000000 && pixel != 0xFFFFFF;
}

// Where the captions are drawn: the labels' rows left of the swatches and the
// buttons inside their edges.
const QRect captionAreas[] = {
    {20, 47, 70, 15},  {20, 72, 70, 15},  {20, 97, 70, 15},  {20, 122, 70, 15}, {20, 147, 70, 15},
    {20, 172, 70, 15}, {20, 197, 70, 15}, {9, 9, 122, 19},   {137, 9, 121, 19}, {264, 9, 122, 19},
    {9, 234, 186, 19}, {201, 234, 185, 19}, {9, 389, 377, 19},
};

// The caption's ink: every pixel of the area that differs from the area's
// first pixel, which lies on the background. A theme's colours change the
// picture but not the ink; its font would.
QImage inkOf(const QImage &shot)
{
    QImage ink(shot.size(), QImage::Format_RGB32);
    ink.fill(Qt::white);
    for (const QRect &area : captionAreas) {
        const QRgb background = shot.pixel(area.topLeft());
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (shot.pixel(x, y) != background)
                    ink.setPixel(x, y, qRgb(0, 0, 0));
            }
        }
    }
    return ink;
}

QString keepScreenshot(const QImage &shot, const QString &name)
{
    const QString path = QDir::current().filePath(name + QStringLiteral(".png"));
    shot.save(path);
    return path;
}

} // namespace

class TestWindowOnDesktop : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void exactTitles_data();
    void exactTitles();
    void commandLineChangesNothing_data();
    void commandLineChangesNothing();
    void platformThemeKeepsTheDesignFont_data();
    void platformThemeKeepsTheDesignFont();
    void closingWithQuestionOpenEndsTheRun();
    void killedRunLeavesNothing();

private:
    XSession m_x;
    std::unique_ptr<QTemporaryDir> m_files;
    QImage m_plainWindow;
};

void TestWindowOnDesktop::initTestCase()
{
    m_x.start();
    if (QTest::currentTestFailed())
        return;
    m_files = std::make_unique<QTemporaryDir>();
    QVERIFY(m_files->isValid());

    // The picture of a plain start, to hold every other start against.
    m_x.parkPointer();
    KolbrinProgram plain;
    plain.start(m_x);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(waitUntil([&] { return painted(m_plainWindow = m_x.screenshot(plain.mainWindow())); }),
             qPrintable(waitedInVain(QStringLiteral("the first paint of the main window"))));
    QCOMPARE(m_x.windowGeometry(plain.mainWindow()), designedGeometry);
    m_x.sendClose(plain.mainWindow());
    plain.waitForCleanExit();
    m_x.waitUntilGone(mainTitlePattern);
}

void TestWindowOnDesktop::exactTitles_data()
{
    QTest::addColumn<QPoint>("button"); // a null point: the main window itself
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("title");

    QTest::newRow("main window") << QPoint() << mainTitlePattern << mainTitle;
    QTest::newRow("new scheme question") << newScheme << questionTitle << QStringLiteral("Altes Schema verwerfen");
    // The code window is empty after the start.
    QTest::newRow("no code to save") << savePage << QStringLiteral("^Kein Code") << QStringLiteral("Kein Code vorhanden");
    // Qt's own German titles, with nothing added.
    QTest::newRow("colour dialog") << faceSwatch << colourTitle << QStringLiteral("Farbauswahl");
    QTest::newRow("open dialog") << loadScheme << openTitle << QStringLiteral("\u00D6ffnen");
    QTest::newRow("save dialog") << saveScheme << saveTitle << QStringLiteral("Speichern unter");
}

void TestWindowOnDesktop::exactTitles()
{
    QFETCH(QPoint, button);
    QFETCH(QString, pattern);
    QFETCH(QString, title);

    KolbrinProgram program;
    program.start(m_x);
    if (QTest::currentTestFailed())
        return;
    if (button.isNull()) {
        QCOMPARE(m_x.windowName(program.mainWindow()), title);
    } else {
        const QString window = m_x.clickForWindow(program.mainWindow(), button, pattern);
        QCOMPARE(m_x.windowName(window), title);
        // Escape is "Nein", "OK" or "Abbrechen": nothing changes.
        m_x.keys(window, {QStringLiteral("Escape")});
        m_x.waitUntilGone(pattern);
    }
    m_x.sendClose(program.mainWindow());
    program.waitForCleanExit();
    m_x.waitUntilGone(mainTitlePattern);
}

void TestWindowOnDesktop::commandLineChangesNothing_data()
{
    QTest::addColumn<QStringList>("arguments");

    const QString styleSheet = m_files->filePath(QStringLiteral("rot.qss"));
    QVERIFY(writeContent(styleSheet, "* { background-color: red; color: yellow; }\n"));
    const QString scheme = m_files->filePath(QStringLiteral("laut.kwm"));
    QVERIFY(writeContent(scheme, loudScheme));

    QTest::newRow("-reverse") << QStringList{QStringLiteral("-reverse")};
    QTest::newRow("-qwindowtitle") << QStringList{QStringLiteral("-qwindowtitle"), QStringLiteral("X")};
    QTest::newRow("-qwindowgeometry")
        << QStringList{QStringLiteral("-qwindowgeometry"), QStringLiteral("200x200+10+10")};
    QTest::newRow("-style") << QStringList{QStringLiteral("-style"), QStringLiteral("fusion")};
    // The environment's DISPLAY chooses the display, not these two.
    QTest::newRow("-platform") << QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen")};
    QTest::newRow("-display") << QStringList{QStringLiteral("-display"), QStringLiteral(":4711")};
    QTest::newRow("-geometry") << QStringList{QStringLiteral("-geometry"), QStringLiteral("100x100+0+0")};
    QTest::newRow("-title") << QStringList{QStringLiteral("-title"), QStringLiteral("X")};
    QTest::newRow("-stylesheet") << QStringList{QStringLiteral("-stylesheet"), styleSheet};
    QTest::newRow("scheme file") << QStringList{scheme};
}

void TestWindowOnDesktop::commandLineChangesNothing()
{
    QFETCH(QStringList, arguments);

    m_x.parkPointer();
    KolbrinProgram program;
    program.start(m_x, arguments);
    if (QTest::currentTestFailed())
        return;
    const QString window = program.mainWindow();
    QCOMPARE(m_x.windowName(window), mainTitle);
    QCOMPARE(m_x.windowGeometry(window), designedGeometry);

    // Waits for the first paint, and for any later one still on its way.
    QImage shot;
    const bool same = waitUntil([&] { return (shot = m_x.screenshot(window)) == m_plainWindow; });
    if (!same)
        qWarning("kept %s and %s", qPrintable(keepScreenshot(shot, QStringLiteral("start-") + QTest::currentDataTag())),
                 qPrintable(keepScreenshot(m_plainWindow, QStringLiteral("start-plain"))));
    QVERIFY2(same, qPrintable(waitedInVain(QStringLiteral("the window to look like a plain start's"))));

    m_x.sendClose(window);
    program.waitForCleanExit();
    m_x.waitUntilGone(mainTitlePattern);
}

void TestWindowOnDesktop::platformThemeKeepsTheDesignFont_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QByteArray>("settings"); // qt6ct's configuration; empty for none
    QTest::addColumn<QString>("gtkTheme");

    // qt6ct's own choice of font is a 9-point sans, wider than the design's.
    const QByteArray font = "[Fonts]\n"
                            "general=\"DejaVu Sans,11,-1,5,400,0,0,0,0,0,0,0,0,0,0,1\"\n"
                            "fixed=\"DejaVu Sans Mono,11,-1,5,400,0,0,0,0,0,0,0,0,0,0,1\"\n";
    QTest::newRow("qt6ct, its defaults") << QStringLiteral("qt6ct") << QByteArray() << QString();
    QTest::newRow("qt6ct, a large font") << QStringLiteral("qt6ct") << font << QString();
    for (const char *palette : {"airy", "darker"}) {
        QTest::newRow(qPrintable(QStringLiteral("qt6ct, palette %1").arg(QLatin1String(palette))))
            << QStringLiteral("qt6ct")
            << "[Appearance]\ncustom_palette=true\ncolor_scheme_path=/usr/share/qt6ct/colors/" + QByteArray(palette)
                   + ".conf\n" + font
            << QString();
    }
    QTest::newRow("GTK, Adwaita dark") << QStringLiteral("gtk3") << QByteArray() << QStringLiteral("Adwaita:dark");
}

// The window's size is fixed: a theme's font would clip the captions.
void TestWindowOnDesktop::platformThemeKeepsTheDesignFont()
{
    QFETCH(QString, theme);
    QFETCH(QByteArray, settings);
    QFETCH(QString, gtkTheme);

    QTemporaryDir config;
    QVERIFY(config.isValid());
    QVERIFY(QDir().mkpath(config.filePath(QStringLiteral("qt6ct"))));
    if (!settings.isEmpty())
        QVERIFY(writeContent(config.filePath(QStringLiteral("qt6ct/qt6ct.conf")), settings));
    QProcessEnvironment extra;
    extra.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), theme);
    extra.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    if (!gtkTheme.isEmpty())
        extra.insert(QStringLiteral("GTK_THEME"), gtkTheme);

    m_x.parkPointer();
    KolbrinProgram program;
    program.start(m_x, {}, extra);
    if (QTest::currentTestFailed())
        return;
    const QString window = program.mainWindow();
    QCOMPARE(m_x.windowGeometry(window), designedGeometry);

    // The theme's settings arrive after the first paint: wait for the ink to
    // be the plain start's, and keep the pictures when it never is.
    const QImage plainInk = inkOf(m_plainWindow);
    QImage shot;
    const bool same = waitUntil(
        [&] {
            shot = m_x.screenshot(window);
            return shot.size() == m_plainWindow.size() && inkOf(shot) == plainInk;
        });
    if (!same)
        qWarning("kept %s and %s", qPrintable(keepScreenshot(shot, QStringLiteral("theme-") + QTest::currentDataTag())),
                 qPrintable(keepScreenshot(m_plainWindow, QStringLiteral("theme-plain"))));
    QVERIFY2(same, qPrintable(waitedInVain(QStringLiteral("the captions to be a plain start's"))));

    m_x.sendClose(window);
    program.waitForCleanExit();
    m_x.waitUntilGone(mainTitlePattern);
}

void TestWindowOnDesktop::closingWithQuestionOpenEndsTheRun()
{
    KolbrinProgram program;
    program.start(m_x);
    if (QTest::currentTestFailed())
        return;
    m_x.clickForWindow(program.mainWindow(), newScheme, questionTitle);

    m_x.sendClose(program.mainWindow());
    // The box goes with the run: nothing is left to answer, so nothing can
    // run after the window is gone.
    program.waitForCleanExit();
    m_x.waitUntilGone(questionTitle);
    m_x.waitUntilGone(mainTitlePattern);
}

void TestWindowOnDesktop::killedRunLeavesNothing()
{
    KolbrinProgram program;
    program.start(m_x);
    if (QTest::currentTestFailed())
        return;
    // A file dialog keeps its history in Qt's settings when it closes. The
    // second dialog can only open once the program has dealt with the first
    // one's closing, so that history would be written by then.
    for (const QPoint button : {loadScheme, saveScheme}) {
        const QString pattern = button == loadScheme ? openTitle : saveTitle;
        m_x.keys(m_x.clickForWindow(program.mainWindow(), button, pattern), {QStringLiteral("Escape")});
        m_x.waitUntilGone(pattern);
    }
    m_x.clickForWindow(program.mainWindow(), loadScheme, openTitle);

    program.kill();
    QCOMPARE(program.leftovers(), QStringList());
    m_x.waitUntilGone(mainTitlePattern);
}

QTEST_GUILESS_MAIN(TestWindowOnDesktop)
#include "tst_e2ewindow.moc"
