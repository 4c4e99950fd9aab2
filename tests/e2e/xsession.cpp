/*
 * Drives a private X display and the real program from outside the program. Each user action
 * becomes an xdotool run with the session's client environment, and each observation is polled
 * through waitUntil within waitBoundMs or fails the running test through QTest. Windows are known
 * by the decimal ids that xdotool prints. These ids flow from a search into clicks, focus,
 * geometry and screenshots, and into a close message sent over a separate xcb connection. Helpers
 * return empty values after a failure, so callers check QTest::currentTestFailed() before their
 * next step. KolbrinProgram starts the program with private HOME, TMPDIR and XDG_RUNTIME_DIR
 * folders, waits for its main window and lists what a run left in those folders.
 */
#include "xsession.h"

#include "testfiles.h"
#include "waiting.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

// Records the failure but does not leave the caller, which must return by itself. The reported
// file and line are always these, not the caller's.
void fail(const QString &message)
{
    QTest::qFail(qPrintable(message), __FILE__, __LINE__);
}

} // namespace

XSession::~XSession() = default;

void XSession::start()
{
    // Both tools are checked before the server starts. QVERIFY2 returns from start at the first
    // missing one.
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
             "xdotool is missing (package xdotool)");
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("import")).isEmpty(),
             "import is missing (package imagemagick)");
    QVERIFY2(m_session.start(), qPrintable(m_session.error()));
}

QString XSession::xdo(const QStringList &args)
{
    const ProcessRun xdotool = runXdotool(args);
    // A run that never started or hung gives an empty result. A nonzero exit fails the test but
    // still returns the trimmed output.
    if (!xdotool.started || xdotool.timedOut) {
        fail(QStringLiteral("xdotool %1: no answer within %2 s").arg(args.join(u' ')).arg(waitBoundMs / 1000));
        return {};
    }
    if (xdotool.exitCode != 0)
        fail(QStringLiteral("xdotool %1 failed: %2").arg(args.join(u' '), QString::fromLocal8Bit(xdotool.err)));
    return QString::fromUtf8(xdotool.out).trimmed();
}

ProcessRun XSession::runXdotool(const QStringList &args) const
{
    // A single call waits for nothing, so its bound only catches a hang.
    return runProcess(QStringLiteral("xdotool"), args,
                      {.environment = m_session.clientEnvironment(), .timeoutMs = waitBoundMs});
}

// Uses runXdotool rather than xdo, because exit code 1 for "nothing found" must not fail the test
// while a wait polls here. Empty output gives an empty string; otherwise the first listed id is
// returned.
QString XSession::visibleWindow(const QString &title) const
{
    // search answers at once, with exit code 1 when it finds nothing; its
    // --sync would wait without a bound of its own.
    const ProcessRun search =
        runXdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), title});
    return QString::fromUtf8(search.out).trimmed().section(u'\n', 0, 0);
}

QString XSession::waitForWindow(const QString &title)
{
    QString found;
    // found is assigned inside the predicate, so the id from the successful poll is returned, and
    // an empty string after a timeout.
    if (!waitUntil([&] { return !(found = visibleWindow(title)).isEmpty(); }))
        fail(waitedInVain(QStringLiteral("a visible window titled %1").arg(title)));
    return found;
}

bool XSession::windowExists(const QString &title)
{
    return !visibleWindow(title).isEmpty();
}

void XSession::waitUntilGone(const QString &title)
{
    if (!waitUntil([&] { return !windowExists(title); }))
        fail(waitedInVain(QStringLiteral("the window titled %1 to close").arg(title)));
}

QString XSession::windowName(const QString &window)
{
    return xdo({QStringLiteral("getwindowname"), window});
}

QRect XSession::windowGeometry(const QString &window)
{
    // "WINDOW=…", "X=…", "Y=…", "WIDTH=…", "HEIGHT=…", "SCREEN=…"
    const QStringList lines =
        xdo({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window}).split(u'\n');
    QRect geometry;
    // Each line is split at its first '='. A line without one, or with an unknown key, matches no
    // branch. For example, "X=10", "Y=20", "WIDTH=300" and "HEIGHT=200" give QRect(10, 20, 300,
    // 200). Setting the width after moveLeft keeps the left edge. If xdo failed, the rect stays
    // default-constructed.
    for (const QString &line : lines) {
        const int value = line.section(u'=', 1).toInt();
        const QString key = line.section(u'=', 0, 0);
        if (key == QLatin1String("X"))
            geometry.moveLeft(value);
        else if (key == QLatin1String("Y"))
            geometry.moveTop(value);
        else if (key == QLatin1String("WIDTH"))
            geometry.setWidth(value);
        else if (key == QLatin1String("HEIGHT"))
            geometry.setHeight(value);
    }
    return geometry;
}

QStringList XSession::programWindows()
{
    // The class is the application's name; search fails when it finds none.
    const ProcessRun search = runXdotool(
        {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"), QStringLiteral("^MyKolbrin$")});
    // Only a crash or hang fails the test. Exit code 1, which means no windows, passes and yields
    // an empty list.
    if (!search.exitedNormally())
        fail(QStringLiteral("xdotool search: %1").arg(QString::fromLocal8Bit(search.report())));
    return QString::fromLatin1(search.out).split(u'\n', Qt::SkipEmptyParts);
}

QString XSession::newWindow(const QStringList &before)
{
    // xdotool lists the windows from the bottom of the stack up: the last is
    // the menu or dialog the test waits for, above a tooltip that came up
    // under the pointer before it.
    QString found;
    // The last id not in before wins, so for the bottom-to-top order the topmost new window is
    // returned.
    for (const QString &window : programWindows()) {
        if (!before.contains(window))
            found = window;
    }
    return found;
}

QString XSession::waitForNewWindow(const QStringList &before)
{
    QString found;
    if (!waitUntil([&] { return !(found = newWindow(before)).isEmpty(); }))
        fail(waitedInVain(QStringLiteral("a new window of the program")));
    return found;
}

void XSession::waitUntilClosed(const QString &window)
{
    if (!waitUntil([&] { return !programWindows().contains(window); }))
        fail(waitedInVain(QStringLiteral("the program's window %1 to close").arg(window)));
}

void XSession::click(const QString &window, QPoint at, int button)
{
    // One xdotool run chains the move, relative to the window's client area, with the click. The
    // pointer is therefore in place when the button is pressed.
    xdo({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(at.x()),
         QString::number(at.y()), QStringLiteral("click"), QString::number(button)});
}

QString XSession::clickForWindow(const QString &window, QPoint at, const QString &title)
{
    QString found;
    // The predicate stores the found id, so the id from the poll that succeeded is the one
    // returned.
    const auto opened = [&] { return !(found = visibleWindow(title)).isEmpty(); };
    repeatUntil([&] { click(window, at); }, opened, QStringLiteral("a visible window titled %1").arg(title));
    return found;
}

QString XSession::clickForNewWindow(const QString &window, QPoint at, int button)
{
    return actForNewWindow([&] { click(window, at, button); });
}

QString XSession::actForNewWindow(const std::function<void()> &act)
{
    // The snapshot is taken once, before the first act. Windows that open on a retry are still new
    // against it.
    const QStringList before = programWindows();
    QString found;
    const auto opened = [&] { return !(found = newWindow(before)).isEmpty(); };
    repeatUntil(act, opened, QStringLiteral("a new window of the program"));
    return found;
}

void XSession::repeatUntil(const std::function<void()> &act, const std::function<bool()> &opened,
                           const QString &what)
{
    // Each try waits at most 5 s or the time left. For example, with a 12 s bound there are about
    // three tries, and the last waits only the remaining 2 s.
    constexpr int retryAfterMs = 5000;
    const QDeadlineTimer deadline(waitBoundMs);
    int tries = 0;
    while (!deadline.hasExpired()) {
        act();
        ++tries;
        // A failed act, such as an xdotool error, ends the retries at once instead of repeating it
        // until the bound.
        if (QTest::currentTestFailed())
            return;
        if (waitUntil(opened, int(qMin<qint64>(retryAfterMs, deadline.remainingTime()))))
            return;
    }
    // What stands in the way, a message or a dialog left open, is named.
    QStringList shown;
    // Ids alone would not identify a dialog in the failure message, so each id is paired with its
    // window name.
    for (const QString &window : programWindows())
        shown << QStringLiteral("%1 \"%2\"").arg(window, windowName(window));
    fail(waitedInVain(QStringLiteral("%1 after %2 tries").arg(what).arg(tries))
         + QStringLiteral("; the program shows: ") + shown.join(QStringLiteral(", ")));
}

void XSession::parkPointer()
{
    // Without --window, these are absolute screen coordinates.
    xdo({QStringLiteral("mousemove"), QStringLiteral("1023"), QStringLiteral("767")});
}

bool XSession::focus(const QString &window)
{
    // windowfocus --sync gives up after a few seconds without a word and
    // lets the keys go wherever the focus happens to be.
    xdo({QStringLiteral("windowfocus"), window});
    // If windowfocus itself failed, the focus poll is skipped.
    if (QTest::currentTestFailed())
        return false;
    // getwindowfocus -f prints the focused window's id, so the comparison is between two id
    // strings.
    const auto focused = [&] {
        return QString::fromUtf8(runXdotool({QStringLiteral("getwindowfocus"), QStringLiteral("-f")}).out).trimmed()
               == window;
    };
    if (!waitUntil(focused)) {
        fail(waitedInVain(QStringLiteral("the focus on window %1").arg(window)));
        return false;
    }
    return true;
}

void XSession::keys(const QString &window, const QStringList &keys)
{
    // An empty id means an earlier wait has already failed the test. In that case nothing is
    // pressed.
    if (window.isEmpty() || !focus(window))
        return;
    xdo(QStringList{QStringLiteral("key")} + keys);
}

void XSession::typeInto(const QString &window, const QString &text)
{
    // ctrl+a selects the field's text, so the typed text replaces it. type and Return need no
    // window, because keys has just set the focus.
    keys(window, {QStringLiteral("ctrl+a")});
    if (QTest::currentTestFailed())
        return;
    xdo({QStringLiteral("type"), text});
    xdo({QStringLiteral("key"), QStringLiteral("Return")});
}

void XSession::sendClose(const QString &window)
{
    // xcb_connect returns a connection object even on failure. That object is checked with
    // xcb_connection_has_error and still freed with xcb_disconnect.
    xcb_connection_t *connection = xcb_connect(qPrintable(display()), nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        fail(QStringLiteral("no connection to %1").arg(display()));
        return;
    }
    auto atom = [connection](const char *name) {
        // only_if_exists is 0, so a missing atom is created. The reply is freed with free, and a
        // missing reply gives XCB_ATOM_NONE.
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return value;
    };
    // Zero-initialisation leaves the unused data32 slots at 0. Format 32 makes the server read
    // data32.
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    // The id is the decimal string that xdotool printed. A string that does not parse gives 0.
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

void XSession::chooseColour(const QString &html)
{
    // Alt+R reaches the red field, three tabs the HTML field; Enter is OK.
    keys(waitForWindow(colourTitle), {QStringLiteral("alt+r"), QStringLiteral("Tab"), QStringLiteral("Tab"),
                                      QStringLiteral("Tab"), QStringLiteral("ctrl+a")});
    if (QTest::currentTestFailed())
        return;
    xdo({QStringLiteral("type"), html});
    xdo({QStringLiteral("key"), QStringLiteral("Return")});
    waitUntilGone(colourTitle);
}

void XSession::chooseColourThrough(const QString &main, QPoint at, const QString &html)
{
    // The id is not needed: chooseColour finds the dialog again by its title.
    clickForWindow(main, at, colourTitle);
    if (!QTest::currentTestFailed())
        chooseColour(html);
}

void XSession::saveThrough(const QString &main, QPoint button, const QString &path)
{
    const QString dialog = clickForWindow(main, button, saveTitle);
    if (QTest::currentTestFailed())
        return;
    typeInto(dialog, path);
    if (!QTest::currentTestFailed())
        waitUntilGone(saveTitle);
}

void XSession::openThrough(const QString &main, const QString &path)
{
    const QString dialog = clickForWindow(main, loadScheme, openTitle);
    if (QTest::currentTestFailed())
        return;
    typeInto(dialog, path);
    if (!QTest::currentTestFailed())
        waitUntilGone(openTitle);
}

void waitForFile(const QString &path, const QByteArray &bytes)
{
    // Only exact byte equality ends the wait. A file that is still being written keeps the poll
    // going.
    if (waitUntil([&] { return contentOf(path) == bytes; }))
        return;
    const QString holds = QFileInfo::exists(path) ? QStringLiteral("it holds:\n") + QString::fromUtf8(contentOf(path))
                                                  : QStringLiteral("there is no such file");
    fail(waitedInVain(QStringLiteral("%1 to hold the %2 bytes expected").arg(path).arg(bytes.size()))
         + QStringLiteral("\nexpected:\n") + QString::fromUtf8(bytes) + u'\n' + holds);
}

QImage XSession::screenshot(const QString &window)
{
    return importImage({QStringLiteral("-window"), window});
}

QImage XSession::screenshot(const QRect &area)
{
    return importImage({QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("-crop"),
                        QStringLiteral("%1x%2+%3+%4").arg(area.width()).arg(area.height()).arg(area.x()).arg(area.y()),
                        QStringLiteral("+repage")});
}

QImage XSession::importImage(const QStringList &args)
{
    // The display is passed to import directly rather than through the environment. png:- sends
    // the picture to standard output, which is parsed below.
    const ProcessRun import =
        runProcess(QStringLiteral("import"), QStringList{QStringLiteral("-display"), display()} + args
                                                 + QStringList{QStringLiteral("png:-")},
                   {.timeoutMs = 60000});
    // A crash's exit code means nothing, so a normal exit is checked before the code.
    if (!import.exitedNormally() || import.exitCode != 0) {
        fail(QStringLiteral("import %1: %2").arg(args.join(u' '), QString::fromLocal8Bit(import.report())));
        return {};
    }
    QImage image = QImage::fromData(import.out, "PNG");
    if (image.isNull())
        fail(QStringLiteral("import %1 gave no picture").arg(args.join(u' ')));
    // A null image stays null after conversion. Callers therefore get a null image after a
    // failure.
    return image.convertToFormat(QImage::Format_RGB32);
}

KolbrinProgram::~KolbrinProgram()
{
    // Ensures no program process outlives the test object that started it.
    kill();
}

void KolbrinProgram::start(XSession &x, const QStringList &arguments, const QProcessEnvironment &extra)
{
    // The program's standard error goes to the test's output. Its standard output stays readable
    // through process().
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // On failure QVERIFY2 returns here, so m_main keeps its old value.
    QVERIFY2(launch(x.session(), arguments, extra), KOLBRIN_PROGRAM);
    // A run that ends early shows no window: no need to wait the whole bound.
    const bool shown = waitUntil([&] { return !(m_main = x.visibleWindow(mainTitlePattern)).isEmpty() || !running(); });
    if (!shown)
        fail(waitedInVain(QStringLiteral("the program's main window (titled %1)").arg(mainTitlePattern)));
    else if (m_main.isEmpty())
        fail(QStringLiteral("the program ended before it showed its main window (%1)")
                 .arg(m_process.exitStatus() == QProcess::NormalExit
                          ? QStringLiteral("exit code %1").arg(m_process.exitCode())
                          : QStringLiteral("it crashed")));
}

bool KolbrinProgram::launch(const DisplaySession &display, const QStringList &arguments,
                            const QProcessEnvironment &extra)
{
    // Each launch makes fresh folders. Replacing the pointers deletes the folders of any earlier
    // launch.
    m_home = std::make_unique<QTemporaryDir>();
    m_temp = std::make_unique<QTemporaryDir>();
    m_runtime = std::make_unique<QTemporaryDir>();
    if (!m_home->isValid() || !m_temp->isValid() || !m_runtime->isValid())
        return false;

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // These are removed so the program's XDG folders fall back to their defaults below the private
    // HOME.
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        env.remove(QLatin1String(name));
    env = display.clientEnvironment(env);
    // The inserts come after clientEnvironment, so they replace any value of the same name it set.
    env.insert(QStringLiteral("HOME"), m_home->path());
    env.insert(QStringLiteral("TMPDIR"), m_temp->path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime->path());
    // No session bus: without one libdbus would fork a dbus-launch from the
    // program's bus thread, and under AddressSanitizer a child forked while
    // another thread holds the allocator's lock hangs, and its parent with it.
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    // Under the sanitizers the program's own leaks still count, libdbus's not.
    // On Wayland, Mesa's EGL unloads the driver whose set-up it leaves behind:
    // only a full unwinding of the stack names the library to suppress.
    const QString lsan = env.value(QStringLiteral("LSAN_OPTIONS"));
    const QString unwinding = display.kind() == DisplaySession::Kind::Wayland
        ? QStringLiteral("fast_unwind_on_malloc=0:") : QString();
    // For example, an inherited "verbosity=1" on Wayland becomes
    // "verbosity=1:fast_unwind_on_malloc=0:suppressions=" followed by the suppression file.
    env.insert(QStringLiteral("LSAN_OPTIONS"), (lsan.isEmpty() ? QString() : lsan + u':') + unwinding
                                                   + QStringLiteral("suppressions=" KOLBRIN_LSAN_SUPPRESSIONS));
    // extra is applied last, so it can override anything above, HOME included.
    for (const QString &name : extra.keys())
        env.insert(name, extra.value(name));
    m_process.setProcessEnvironment(env);
    m_process.start(QStringLiteral(KOLBRIN_PROGRAM), arguments);
    return m_process.waitForStarted(waitBoundMs);
}

void KolbrinProgram::waitForCleanExit()
{
    // QVERIFY2 returns on timeout, so the status and code are compared only for a run that ended.
    QVERIFY2(m_process.waitForFinished(waitBoundMs), qPrintable(waitedInVain(QStringLiteral("the program to end"))));
    QCOMPARE(m_process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_process.exitCode(), 0);
}

void KolbrinProgram::kill()
{
    // kill and the wait that follows are skipped for a process that has not started or has already
    // ended.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

QStringList KolbrinProgram::leftovers() const
{
    QStringList found;
    // Call this only after launch, because the three folders exist only from then on. Each path is
    // prefixed with the variable it came from, as in "HOME/" followed by the relative path.
    for (const auto &[label, folder] : {std::pair{"HOME", m_home.get()}, std::pair{"TMPDIR", m_temp.get()},
                                        std::pair{"XDG_RUNTIME_DIR", m_runtime.get()}}) {
        for (const QString &path : everythingIn(folder->path()))
            found << QLatin1String(label) + u'/' + path;
    }
    return found;
}
