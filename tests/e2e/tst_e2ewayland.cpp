// The real program on a headless Wayland compositor through Qt's own Wayland
// plugin, with no way back to X: the window maps with its exact title, the
// colour and file dialogs and the context menu open and close, and the
// window's content is the very picture the X server shows. The compositor has
// no input seat, so the program is driven from inside (hands/hands.cpp); what
// came up is read from the compositor's scene.

#include "displaysession.h"
#include "waiting.h"
#include "xsession.h"

#include <QDir>
#include <QtTest>

#include <algorithm>

namespace {

const QString mainTitle = QStringLiteral("Vorlind MyKolbrin");
const QSize clientArea(395, 420);

const WaylandView *viewTitled(const QList<WaylandView> &views, const QString &title)
{
    for (const WaylandView &view : views) {
        if (view.title == title)
            return &view;
    }
    return nullptr;
}

QString describe(const QList<WaylandView> &views)
{
    QStringList texts;
    for (const WaylandView &view : views)
        texts << QStringLiteral("%1 '%2' %3x%4").arg(view.role, view.title).arg(view.bounds.width()).arg(view.bounds.height());
    return texts.join(QStringLiteral(", "));
}

// The same pixels; what else each tool writes into its file does not count.
bool samePixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF))
                return false;
        }
    }
    return true;
}

// The windows besides the main window. A menu is a popup where the
// compositor gives Qt an input serial to grab with; on a seat-less one Qt
// shows it as a window of its own, titled with the program's name.
int others(const QList<WaylandView> &views)
{
    return int(std::count_if(views.begin(), views.end(),
                             [](const WaylandView &view) { return view.title != mainTitle; }));
}

QString keepScreenshot(const QImage &shot, const QString &name)
{
    const QString path = QDir::current().filePath(name + QStringLiteral(".png"));
    shot.save(path);
    return path;
}

} // namespace

class TestWayland : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowMapsWithItsTitle();
    void dialogsOpenAndClose_data();
    void dialogsOpenAndClose();
    void contextMenuOpensAndCloses();
    void pictureEqualsX11();

private:
    void command(const QByteArray &line);
    // The main window's view once the compositor shows it.
    WaylandView waitForMainWindow();

    DisplaySession m_wayland{DisplaySession::Kind::Wayland};
    std::unique_ptr<KolbrinProgram> m_program;
};

void TestWayland::initTestCase()
{
    QVERIFY2(m_wayland.start(), qPrintable(m_wayland.error()));
}

void TestWayland::init()
{
    QProcessEnvironment extra;
    // weston's headless output has no seat, and Qt 6.4's line edits crash
    // on the text-input protocol without one: no input method at all.
    extra.insert(QStringLiteral("QT_IM_MODULE"), QStringLiteral("none"));
    extra.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(KOLBRIN_HANDS_PLUGIN_PATH));
    extra.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("kolbrinhands"));
    m_program = std::make_unique<KolbrinProgram>();
    m_program->process().setProcessChannelMode(QProcess::ForwardedChannels);
    QVERIFY2(m_program->launch(m_wayland, {}, extra), KOLBRIN_PROGRAM);
}

void TestWayland::cleanup()
{
    m_program.reset();
}

void TestWayland::command(const QByteArray &line)
{
    QCOMPARE(m_program->process().write(line + '\n'), line.size() + 1);
}

WaylandView TestWayland::waitForMainWindow()
{
    WaylandView found;
    const bool mapped = waitUntil([&] {
        const QList<WaylandView> views = m_wayland.waylandViews();
        const WaylandView *main = viewTitled(views, mainTitle);
        if (main)
            found = *main;
        return main && main->opaque.size() == clientArea;
    });
    if (!mapped)
        QTest::qFail(qPrintable(waitedInVain(QStringLiteral("a window \"%1\" of %2 x %3 on the compositor")
                                                 .arg(mainTitle)
                                                 .arg(clientArea.width())
                                                 .arg(clientArea.height()))
                                + QStringLiteral(": ") + m_wayland.error()),
                     __FILE__, __LINE__);
    return found;
}

void TestWayland::windowMapsWithItsTitle()
{
    const WaylandView main = waitForMainWindow();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(main.role, QStringLiteral("xdg_toplevel"));
    QCOMPARE(main.title, mainTitle);
    // Docks find the desktop entry and its icon by this.
    QCOMPARE(main.appId, QStringLiteral("de.vorlind.mykolbrin"));

    m_program->process().terminate();
    m_program->waitForCleanExit();
}

void TestWayland::dialogsOpenAndClose_data()
{
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QByteArray>("kind");

    QTest::newRow("colour dialog") << QByteArray("FaceS") << QStringLiteral("Farbauswahl") << QByteArray("QColorDialog");
    QTest::newRow("open dialog") << QByteArray("BitBtn2") << QStringLiteral("\u00D6ffnen") << QByteArray("QFileDialog");
    QTest::newRow("save dialog") << QByteArray("BitBtn3") << QStringLiteral("Speichern unter")
                                 << QByteArray("QFileDialog");
}

void TestWayland::dialogsOpenAndClose()
{
    QFETCH(QByteArray, control);
    QFETCH(QString, title);
    QFETCH(QByteArray, kind);

    waitForMainWindow();
    if (QTest::currentTestFailed())
        return;
    command("click " + control);
    QList<WaylandView> views;
    QVERIFY2(waitUntil([&] { return viewTitled(views = m_wayland.waylandViews(), title); }),
             qPrintable(waitedInVain(QStringLiteral("a window titled %1").arg(title)) + u'\n' + describe(views)));
    command("close " + kind);
    QVERIFY2(waitUntil([&] { return !viewTitled(views = m_wayland.waylandViews(), title); }),
             qPrintable(waitedInVain(QStringLiteral("the window titled %1 to close").arg(title)) + u'\n' + describe(views)));
    // The window is still there, and nothing else is.
    // The shell lets a closed window fade out before its view goes.
    const bool alone = waitUntil([&] {
        views = m_wayland.waylandViews();
        return views.size() == 1 && viewTitled(views, mainTitle);
    });
    QVERIFY2(alone, qPrintable(waitedInVain(QStringLiteral("the main window alone")) + u'\n' + describe(views)));
}

void TestWayland::contextMenuOpensAndCloses()
{
    waitForMainWindow();
    if (QTest::currentTestFailed())
        return;
    command("menu 300 110"); // on the preview's thumb
    QList<WaylandView> views;
    const bool opened = waitUntil([&] { return others(views = m_wayland.waylandViews()) == 1; });
    QVERIFY2(opened, qPrintable(waitedInVain(QStringLiteral("the menu's window")) + u'\n' + describe(views)));
    command("close QMenu");
    const bool closed = waitUntil([&] { return others(views = m_wayland.waylandViews()) == 0; });
    QVERIFY2(closed, qPrintable(waitedInVain(QStringLiteral("the menu's window to close")) + u'\n' + describe(views)));
}

// At scale 1 the window's content is the X server's picture, pixel for
// pixel; only the frame around it is the compositor's.
void TestWayland::pictureEqualsX11()
{
    const WaylandView main = waitForMainWindow();
    if (QTest::currentTestFailed())
        return;

    XSession x;
    x.start();
    if (QTest::currentTestFailed())
        return;
    x.parkPointer();
    KolbrinProgram onX;
    onX.start(x);
    if (QTest::currentTestFailed())
        return;
    // The first paint is the one to compare with: wait until a picture
    // stands still.
    QImage xPicture, previous;
    QVERIFY2(waitUntil([&] {
                 previous = xPicture;
                 xPicture = x.screenshot(onX.mainWindow());
                 return !xPicture.isNull() && xPicture == previous;
             }),
             qPrintable(waitedInVain(QStringLiteral("the picture on the X server to stand still"))));
    QCOMPARE(xPicture.size(), clientArea);

    QImage waylandPicture;
    const bool same = waitUntil([&] {
        waylandPicture = m_wayland.screenshot().copy(main.opaque);
        return samePixels(waylandPicture, xPicture);
    });
    if (!same)
        qWarning("kept %s and %s", qPrintable(keepScreenshot(waylandPicture, QStringLiteral("wayland-window"))),
                 qPrintable(keepScreenshot(xPicture, QStringLiteral("x11-window"))));
    QVERIFY2(same, qPrintable(waitedInVain(QStringLiteral("the window's content under Wayland to be the X server's"))));
}

QTEST_GUILESS_MAIN(TestWayland)
#include "tst_e2ewayland.moc"
