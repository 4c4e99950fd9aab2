// MyKolbrin Studio on a headless Wayland compositor through Qt's Wayland
// plugin, as a user meets it there: a scheme named on the command line, or
// opened by its file type through xdg-open once the package's files are
// installed, comes up with its name in the title; a colour typed into the
// thumb's field marks the document changed, and Strg+S saves it in place.
// The compositor has no input seat, so the keys come from inside the program
// (hands/hands.cpp), through a named pipe: a program that xdg-open starts
// has no standard input of the test's, but it has the test's environment.

#include "displaysession.h"
#include "processrun.h"
#include "schemefixture.h"
#include "testfiles.h"
#include "waiting.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <csignal>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString studioTitle(const QString &name, bool modified)
{
    return name + (modified ? QStringLiteral("*") : QString()) + QStringLiteral(" \u2013 MyKolbrin Studio");
}

QString describe(const QList<WaylandView> &views)
{
    QStringList texts;
    for (const WaylandView &view : views)
        texts << QStringLiteral("%1 '%2' of %3 (PID %4)").arg(view.role, view.title, view.appId).arg(view.pid);
    return texts.isEmpty() ? QStringLiteral("no windows") : texts.join(QStringLiteral(", "));
}

QString programOf(qint64 pid)
{
    return QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath();
}

} // namespace

class TestStudioOnWayland : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void typedColourSavedInPlace_data();
    void typedColourSavedInPlace();

private:
    // The package's files installed into a tree of the test's own, with the
    // caches that the dpkg triggers of shared-mime-info and
    // desktop-file-utils write.
    void installTree();
    QString installedStudio() const
    {
        return QFileInfo(m_prefix + QStringLiteral("/bin/kolbrin-studio")).canonicalFilePath();
    }
    // A run of the Studio of its own: its own home, nothing remembered, the
    // hands loaded and listening on `pipe`.
    QProcessEnvironment studioEnvironment(const QTemporaryDir &home, const QString &pipe) const;
    // The Studio's window titled `title`, once the compositor shows it.
    std::optional<WaylandView> waitForWindow(const QString &title);
    bool windowGone(qint64 pid);
    void command(const QByteArray &line);

    DisplaySession m_wayland{DisplaySession::Kind::Wayland};
    QTemporaryDir m_tree;
    QString m_prefix;
    QProcess m_studio;
    int m_hands = -1;
    qint64 m_launched = 0; // the Studio that xdg-open started
    QString m_scene; // the last scene looked at, for a failure
};

void TestStudioOnWayland::initTestCase()
{
    QVERIFY2(m_wayland.start(), qPrintable(m_wayland.error()));
    installTree();
}

void TestStudioOnWayland::installTree()
{
    QVERIFY(m_tree.isValid());
    m_prefix = m_tree.filePath(QStringLiteral("usr"));
    // The package's install rules, run as `cmake --install` runs them, but
    // without its list of installed files, which it would write into the
    // build folder: a user may run the tests of a build that is not theirs.
    const ProcessRun install = runProcess(QStringLiteral(KOLBRIN_CMAKE),
                                          {QStringLiteral("-DCMAKE_INSTALL_PREFIX=") + m_prefix, QStringLiteral("-P"),
                                           QStringLiteral(KOLBRIN_INSTALL_SCRIPT)},
                                          {.timeoutMs = waitBoundMs});
    QVERIFY2(install.exitedNormally() && install.exitCode == 0, install.report());
    for (const char *tool : {"xdg-open", "gio", "update-mime-database", "update-desktop-database"})
        QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(),
                 qPrintable(QStringLiteral("%1 is missing (deps/test.txt)").arg(QLatin1String(tool))));
    const QString share = m_prefix + QStringLiteral("/share");
    const ProcessRun mime = runProcess(QStringLiteral("update-mime-database"), {share + QStringLiteral("/mime")},
                                       {.timeoutMs = waitBoundMs});
    QVERIFY2(mime.exitedNormally() && mime.exitCode == 0, mime.report());
    const ProcessRun entries = runProcess(QStringLiteral("update-desktop-database"),
                                          {share + QStringLiteral("/applications")}, {.timeoutMs = waitBoundMs});
    QVERIFY2(entries.exitedNormally() && entries.exitCode == 0, entries.report());
}

QProcessEnvironment TestStudioOnWayland::studioEnvironment(const QTemporaryDir &home, const QString &pipe) const
{
    QProcessEnvironment environment = m_wayland.clientEnvironment();
    for (const char *name : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    // weston's headless output has no seat, and Qt 6.4's line edits crash
    // on the text-input protocol without one: no input method at all.
    environment.insert(QStringLiteral("QT_IM_MODULE"), QStringLiteral("none"));
    environment.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(KOLBRIN_HANDS_PLUGIN_PATH));
    environment.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("kolbrinhands"));
    environment.insert(QStringLiteral("KOLBRIN_HANDS_INPUT"), pipe);
    // Under the sanitizers the program's own leaks still count, those that
    // the Wayland client library, Mesa's EGL and libdbus keep to the end do
    // not; the EGL driver's are named only by a full unwinding of the stack.
    const QString lsan = environment.value(QStringLiteral("LSAN_OPTIONS"));
    environment.insert(QStringLiteral("LSAN_OPTIONS"),
                       (lsan.isEmpty() ? QString() : lsan + u':')
                           + QStringLiteral("fast_unwind_on_malloc=0:suppressions=" KOLBRIN_LSAN_SUPPRESSIONS));
    return environment;
}

std::optional<WaylandView> TestStudioOnWayland::waitForWindow(const QString &title)
{
    std::optional<WaylandView> found;
    const bool shown = waitUntil([&] {
        const QList<WaylandView> views = m_wayland.waylandViews();
        m_scene = describe(views);
        for (const WaylandView &view : views) {
            if (view.role == QLatin1String("xdg_toplevel") && view.title == title)
                found = view;
        }
        return found.has_value();
    });
    if (!shown)
        m_scene = waitedInVain(QStringLiteral("a window \"%1\"").arg(title)) + QStringLiteral("; the compositor shows ")
            + m_scene + (m_wayland.error().isEmpty() ? QString() : QStringLiteral("; ") + m_wayland.error());
    return found;
}

bool TestStudioOnWayland::windowGone(qint64 pid)
{
    bool ok = false;
    const QList<WaylandView> views = m_wayland.waylandViews(&ok);
    m_scene = describe(views);
    return ok && std::none_of(views.begin(), views.end(), [pid](const WaylandView &view) { return view.pid == pid; });
}

void TestStudioOnWayland::command(const QByteArray &line)
{
    const QByteArray bytes = line + '\n';
    QCOMPARE(::write(m_hands, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
}

void TestStudioOnWayland::cleanup()
{
    if (m_studio.state() != QProcess::NotRunning) {
        m_studio.terminate();
        if (!m_studio.waitForFinished(10000))
            m_studio.kill();
        m_studio.waitForFinished();
    }
    // Only the installed Studio this test started, and only while it runs.
    if (m_launched > 0 && programOf(m_launched) == installedStudio())
        ::kill(pid_t(m_launched), SIGTERM);
    m_launched = 0;
    if (m_hands >= 0)
        ::close(m_hands);
    m_hands = -1;
}

void TestStudioOnWayland::typedColourSavedInPlace_data()
{
    QTest::addColumn<bool>("byFileType");

    QTest::newRow("named on the command line") << false;
    QTest::newRow("opened by its file type") << true;
}

void TestStudioOnWayland::typedColourSavedInPlace()
{
    QFETCH(bool, byFileType);

    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString scheme = home.filePath(QStringLiteral("marke.kwm"));
    QVERIFY(writeContent(scheme, fixture));
    const QString pipe = home.filePath(QStringLiteral("hands"));
    QVERIFY2(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0, qPrintable(qt_error_string()));
    // Read and write: opening it never waits for the program, and what is
    // written waits in the pipe until the program reads it.
    m_hands = ::open(QFile::encodeName(pipe).constData(), O_RDWR | O_CLOEXEC);
    QVERIFY2(m_hands >= 0, qPrintable(qt_error_string()));

    QProcessEnvironment environment = studioEnvironment(home, pipe);
    QString program = QFileInfo(QStringLiteral(KOLBRIN_STUDIO)).canonicalFilePath();
    if (byFileType) {
        program = installedStudio();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_DATA_DIRS"), m_prefix + QStringLiteral("/share:/usr/share"));
        // xdg-open asks gio there, which reads the caches written above.
        environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
        environment.insert(QStringLiteral("PATH"),
                           m_prefix + QStringLiteral("/bin:") + environment.value(QStringLiteral("PATH")));
        // The program that gio starts inherits xdg-open's output: a pipe that
        // closes with xdg-open would end it at its first message.
        QProcess open;
        open.setProcessEnvironment(environment);
        open.setStandardOutputFile(QProcess::nullDevice());
        open.setStandardErrorFile(QProcess::nullDevice());
        open.start(QStringLiteral("xdg-open"), {scheme});
        QVERIFY2(open.waitForFinished(waitBoundMs), qPrintable(open.errorString()));
        QCOMPARE(open.exitStatus(), QProcess::NormalExit);
        QCOMPARE(open.exitCode(), 0);
    } else {
        m_studio.setProcessEnvironment(environment);
        m_studio.setProcessChannelMode(QProcess::ForwardedChannels);
        m_studio.start(QStringLiteral(KOLBRIN_STUDIO), {scheme});
        QVERIFY2(m_studio.waitForStarted(waitBoundMs), qPrintable(m_studio.errorString()));
    }

    const std::optional<WaylandView> window = waitForWindow(studioTitle(QStringLiteral("marke.kwm"), false));
    QVERIFY2(window, qPrintable(m_scene));
    if (byFileType)
        m_launched = window->pid;
    QCOMPARE(programOf(window->pid), program);
    // Docks find the desktop entry and its icon by this.
    QCOMPARE(window->appId, QStringLiteral("de.vorlind.mykolbrin.studio"));

    // Alt+C goes to the thumb's field ("S&chieber"), the author types over it.
    command("keys Alt+C Ctrl+A");
    command("type #36c");
    QVERIFY2(waitForWindow(studioTitle(QStringLiteral("marke.kwm"), true)), qPrintable(m_scene));
    command("keys Ctrl+S");
    QVERIFY2(waitForWindow(studioTitle(QStringLiteral("marke.kwm"), false)), qPrintable(m_scene));
    // #3366CC as the file writes it, blue, green, red from the high byte
    // down; every other line as it was.
    QByteArray expected = fixture;
    expected.replace("\r\nFace=15793151\r\n", "\r\nFace=" + QByteArray::number(0xCC6633) + "\r\n");
    QCOMPARE(contentOf(scheme), expected);

    // Saved, the window closes without a question, and the program ends.
    command("close QMainWindow");
    QVERIFY2(waitUntil([&] { return windowGone(window->pid); }),
             qPrintable(waitedInVain(QStringLiteral("the Studio's window to close"))
                        + QStringLiteral("; the compositor shows ") + m_scene));
    if (!byFileType) {
        // Its window gone, the program has usually ended already.
        QVERIFY2(m_studio.state() == QProcess::NotRunning || m_studio.waitForFinished(waitBoundMs),
                 qPrintable(waitedInVain(QStringLiteral("the Studio to end"))));
        QCOMPARE(m_studio.exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_studio.exitCode(), 0);
    }
}

QTEST_GUILESS_MAIN(TestStudioOnWayland)
#include "tst_e2estudiowayland.moc"
