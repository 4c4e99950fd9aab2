// The real program on a real X server, used through its real dialogs the way
// a user does, with xdotool for mouse and keyboard: load a scheme, pick a
// colour, generate the code, save the page and the scheme to typed paths,
// start a new scheme and load the saved one back. Every wait is for a window
// or a file; nothing sleeps for a fixed time.

#include "processrun.h"
#include "testfiles.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstring>
#include <memory>

namespace {

// Window titles, as Qt's German dialogs and the program give them.
const QString mainTitle = QStringLiteral("^Vorlind MyKolbrin$");
const QString saveTitle = QStringLiteral("^Speichern unter");
const QString openTitle = QStringLiteral("ffnen"); // "Öffnen"
const QString colourTitle = QStringLiteral("^Farbauswahl");
const QString questionTitle = QStringLiteral("^Altes Schema verwerfen");

// Client-area points of the controls, from the window's fixed layout.
const QPoint newScheme(70, 18);
const QPoint loadScheme(197, 18);
const QPoint saveScheme(325, 18);
const QPoint generateCode(102, 243);
const QPoint savePage(294, 243);
const QPoint faceSwatch(114, 205);

const QByteArray fixture = "[Vorlind Kolbrin Farbschema]\r\n"
                           "Arrow=255\r\n"
                           "Scrollbar=65280\r\n"
                           "DLight=16711680\r\n"
                           "Highlight=8421504\r\n"
                           "Darkshadow=12632256\r\n"
                           "Shadow=15780518\r\n"
                           "Face=15793151\r\n"
                           "Background=8388608\r\n";

// The fixture with Face picked as #123456.
const QByteArray savedScheme = "[Vorlind Kolbrin Farbschema]\r\n"
                               "Arrow=255\r\n"
                               "Scrollbar=65280\r\n"
                               "DLight=16711680\r\n"
                               "Highlight=8421504\r\n"
                               "Darkshadow=12632256\r\n"
                               "Shadow=15780518\r\n"
                               "Face=5649426\r\n"
                               "Background=8388608\r\n";

const QByteArray savedPage = "<html>\r\n<head>\r\n<style type=\"text/css\">\r\n<!--\r\nBODY {\r\n"
                             "scrollbar-arrow-color: #FF0000;\r\n"
                             "scrollbar-track-color: #00FF00;\r\n"
                             "scrollbar-3dlight-color: #0000FF;\r\n"
                             "scrollbar-highlight-color: #808080;\r\n"
                             "scrollbar-darkshadow-color: #C0C0C0;\r\n"
                             "scrollbar-shadow-color: #A6CAF0;\r\n"
                             "scrollbar-face-color: #123456;\r\n"
                             "}\r\n// -->\r\n</style>\r\n</head>\r\n<body>\r\n</body>\r\n</html>";

QStringList everythingIn(const QString &root)
{
    QStringList found;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found.append(QDir(root).relativeFilePath(it.next()));
    return found;
}

} // namespace

class TestEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void loadPickGenerateSave();
    void newSchemeThenLoadBack();
    void closeLeavesNothing();

private:
    // Runs xdotool and gives its output; a failure or a hang fails the test.
    QString xdo(const QStringList &args);
    ProcessRun runXdotool(const QStringList &args) const;
    // The first visible window whose title matches, once there is one.
    QString waitForWindow(const QString &title);
    void waitUntilGone(const QString &title);
    bool windowExists(const QString &title);
    void click(const QString &window, QPoint at);
    // Focuses the dialog, replaces the text of its focused field and presses Enter.
    void typeInto(const QString &window, const QString &text);
    void waitForFile(const QString &path, const QByteArray &bytes);
    void saveTo(QPoint button, const QString &path);
    void openFrom(const QString &path);
    void sendClose(const QString &window);

    QProcess m_xvfb;
    QProcess m_program;
    QString m_display;
    QString m_main;
    std::unique_ptr<QTemporaryDir> m_home, m_files, m_temp, m_runtime;
};

void TestEndToEnd::initTestCase()
{
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty(),
             "Xvfb is missing (package xvfb)");
    m_xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                          QStringLiteral("-screen"), QStringLiteral("0"),
                                          QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                                          QStringLiteral("tcp"), QStringLiteral("-noreset")});
    QVERIFY2(m_xvfb.waitForStarted(), "Xvfb is missing (package xvfb)");
    while (!m_xvfb.canReadLine())
        QVERIFY2(m_xvfb.waitForReadyRead(20000), "Xvfb gave no display");
    m_display = u':' + QString::fromLatin1(m_xvfb.readLine().trimmed());

    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
             "xdotool is missing (package xdotool)");

    m_home = std::make_unique<QTemporaryDir>();
    m_files = std::make_unique<QTemporaryDir>();
    m_temp = std::make_unique<QTemporaryDir>();
    m_runtime = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid() && m_files->isValid() && m_temp->isValid() && m_runtime->isValid());

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
                             "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("DISPLAY"), m_display);
    env.insert(QStringLiteral("HOME"), m_home->path());
    env.insert(QStringLiteral("TMPDIR"), m_temp->path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime->path());
    // Under the sanitizers the program's own leaks still count, libdbus's not.
    const QString lsan = env.value(QStringLiteral("LSAN_OPTIONS"));
    env.insert(QStringLiteral("LSAN_OPTIONS"),
               (lsan.isEmpty() ? QString() : lsan + u':')
                   + QStringLiteral("suppressions=" KOLBRIN_LSAN_SUPPRESSIONS));
    m_program.setProcessEnvironment(env);
    m_program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_program.start(QStringLiteral(KOLBRIN_PROGRAM), {});
    QVERIFY2(m_program.waitForStarted(), KOLBRIN_PROGRAM);
    m_main = waitForWindow(mainTitle);
}

void TestEndToEnd::cleanupTestCase()
{
    if (m_program.state() != QProcess::NotRunning) {
        m_program.kill();
        m_program.waitForFinished();
    }
    m_xvfb.terminate();
    m_xvfb.waitForFinished();
}

QString TestEndToEnd::xdo(const QStringList &args)
{
    const ProcessRun xdotool = runXdotool(args);
    if (!xdotool.started || xdotool.timedOut) {
        QTest::qFail(qPrintable(QStringLiteral("xdotool %1: no answer").arg(args.join(u' '))),
                     __FILE__, __LINE__);
        return {};
    }
    if (xdotool.exitCode != 0)
        QTest::qFail(qPrintable(QStringLiteral("xdotool %1 failed: %2")
                                    .arg(args.join(u' '), QString::fromLocal8Bit(xdotool.err))),
                     __FILE__, __LINE__);
    return QString::fromLatin1(xdotool.out).trimmed();
}

ProcessRun TestEndToEnd::runXdotool(const QStringList &args) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    return runProcess(QStringLiteral("xdotool"), args, {.environment = env, .timeoutMs = 30000});
}

QString TestEndToEnd::waitForWindow(const QString &title)
{
    const QString found =
        xdo({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
             QStringLiteral("--name"), title});
    return found.section(u'\n', 0, 0);
}

bool TestEndToEnd::windowExists(const QString &title)
{
    const ProcessRun search =
        runXdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), title});
    return !search.out.trimmed().isEmpty();
}

void TestEndToEnd::waitUntilGone(const QString &title)
{
    QTRY_VERIFY_WITH_TIMEOUT(!windowExists(title), 20000);
}

void TestEndToEnd::click(const QString &window, QPoint at)
{
    xdo({QStringLiteral("mousemove"), QStringLiteral("--window"), window,
         QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
         QStringLiteral("1")});
}

void TestEndToEnd::typeInto(const QString &window, const QString &text)
{
    // Without a window manager nobody hands the focus to a new dialog.
    xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window, QStringLiteral("key"),
         QStringLiteral("ctrl+a")});
    xdo({QStringLiteral("type"), text});
    xdo({QStringLiteral("key"), QStringLiteral("Return")});
}

void TestEndToEnd::waitForFile(const QString &path, const QByteArray &bytes)
{
    QTRY_COMPARE_WITH_TIMEOUT(contentOf(path), bytes, 20000);
}

void TestEndToEnd::saveTo(QPoint button, const QString &path)
{
    click(m_main, button);
    typeInto(waitForWindow(saveTitle), path);
    waitUntilGone(saveTitle);
}

void TestEndToEnd::openFrom(const QString &path)
{
    click(m_main, loadScheme);
    typeInto(waitForWindow(openTitle), path);
    waitUntilGone(openTitle);
}

// What a window manager sends when the user clicks the close button.
void TestEndToEnd::sendClose(const QString &window)
{
    xcb_connection_t *connection = xcb_connect(qPrintable(m_display), nullptr);
    QVERIFY(!xcb_connection_has_error(connection));
    auto atom = [connection](const char *name) {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return value;
    };
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = xcb_window_t(window.toULong());
    event.type = atom("WM_PROTOCOLS");
    event.data.data32[0] = atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    // Checked, so the server has taken the event before the connection goes:
    // a message flushed just before disconnecting was seen to get lost.
    xcb_generic_error_t *error = xcb_request_check(
        connection, xcb_send_event_checked(connection, 0, event.window, XCB_EVENT_MASK_NO_EVENT,
                                           reinterpret_cast<const char *>(&event)));
    const bool sent = !error;
    std::free(error);
    xcb_disconnect(connection);
    QVERIFY(sent);
}

void TestEndToEnd::loadPickGenerateSave()
{
    const QString scheme = m_files->filePath(QStringLiteral("vorlage.kwm"));
    writeContent(scheme, fixture);
    openFrom(scheme);

    // Face as #123456, typed into the dialog's HTML field: Alt+R reaches the
    // red field, three tabs on the HTML field; Enter is OK.
    click(m_main, faceSwatch);
    const QString colour = waitForWindow(colourTitle);
    xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), colour, QStringLiteral("key"),
         QStringLiteral("alt+r"), QStringLiteral("Tab"), QStringLiteral("Tab"),
         QStringLiteral("Tab"), QStringLiteral("ctrl+a")});
    xdo({QStringLiteral("type"), QStringLiteral("#123456")});
    xdo({QStringLiteral("key"), QStringLiteral("Return")});
    waitUntilGone(colourTitle);

    click(m_main, generateCode);
    // Typed without an extension: the dialog adds ".html".
    saveTo(savePage, m_files->filePath(QStringLiteral("seite-e2e")));
    waitForFile(m_files->filePath(QStringLiteral("seite-e2e.html")), savedPage);

    saveTo(saveScheme, m_files->filePath(QStringLiteral("gespeichert")));
    waitForFile(m_files->filePath(QStringLiteral("gespeichert.kwm")), savedScheme);
}

void TestEndToEnd::newSchemeThenLoadBack()
{
    click(m_main, newScheme);
    const QString question = waitForWindow(questionTitle);
    xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), question, QStringLiteral("key"),
         QStringLiteral("j")}); // "&Ja"
    waitUntilGone(questionTitle);

    // The desktop's colours now; the saved scheme brings the picked ones back.
    openFrom(m_files->filePath(QStringLiteral("gespeichert.kwm")));
    click(m_main, generateCode);
    saveTo(savePage, m_files->filePath(QStringLiteral("wieder.html")));
    waitForFile(m_files->filePath(QStringLiteral("wieder.html")), savedPage);
}

void TestEndToEnd::closeLeavesNothing()
{
    sendClose(m_main);
    const bool ended = m_program.waitForFinished(20000);
    QVERIFY2(ended, "the program did not end when its window closed");
    QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program.exitCode(), 0);
    QCOMPARE(everythingIn(m_home->path()), QStringList());
    QCOMPARE(everythingIn(m_temp->path()), QStringList());
    QCOMPARE(everythingIn(m_runtime->path()), QStringList());
}

QTEST_GUILESS_MAIN(TestEndToEnd)
#include "tst_e2e.moc"
