/*
 * Runs one browser per engine behind a node driver script that keeps it open and exchanges one
 * JSON object per line over the driver's stdin and stdout. start() checks the prerequisites,
 * builds a private home and, for Firefox and WebKit, a private X11 display, then launches node in
 * a process group of its own and waits for the first answer line. shoot() writes one job line,
 * reads the reply through readAnswer(), which buffers partial output in m_pending, and loads and
 * deletes the PNG the driver wrote. Every failure passes through fail(), whose message error()
 * returns. stop() asks the driver to end by closing its stdin, then kills the whole group.
 */
#include "shooter.h"

#include "firefoxprofile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QUrl>

#include <csignal>
#include <unistd.h>

namespace {

// Only guards against a browser that never answers; no test measures them.
constexpr int startMs = 120000;
constexpr int shotMs = 100000;

// The driver script for each engine, found in the validate folder by start(); the final empty
// return is reached only for a value outside the enum.
QString scriptOf(Engine engine)
{
    switch (engine) {
    case Engine::Chromium:
        return QStringLiteral("shoot-chromium.mjs");
    case Engine::Firefox:
        return QStringLiteral("shoot-firefox.mjs");
    case Engine::WebKit:
        return QStringLiteral("shoot-webkit.mjs");
    }
    return {};
}

// What the driver starts, to tell early when it is not installed.
QString browserProgram(Engine engine)
{
    switch (engine) {
    case Engine::Chromium:
        return QStringLiteral("chromium");
    case Engine::Firefox:
        return QStringLiteral("firefox-esr");
    case Engine::WebKit:
        return QStringLiteral("WebKitWebDriver");
    }
    return {};
}

} // namespace

BrowserShooter::BrowserShooter(Engine engine)
    : m_engine(engine)
{
}

BrowserShooter::~BrowserShooter()
{
    stop();
}

// Keeps the message for error() and returns false, so callers can write return fail(...); shoot()
// calls it only for that side effect and returns a null image.
bool BrowserShooter::fail(const QString &message)
{
    m_error = message;
    return false;
}

bool BrowserShooter::start()
{
    if (!m_folder.isValid())
        return fail(QStringLiteral("no temporary folder"));
    // Checked before node starts, so a missing npm package is reported by name instead of as a
    // driver that dies.
    if (!QFile::exists(QStringLiteral(KOLBRIN_VALIDATE_DIR "/node_modules/puppeteer-core/package.json")))
        return fail(QStringLiteral("puppeteer-core is missing: make test installs it (tools/install-npm-deps)"));
    const QString browser = browserProgram(m_engine);
    if (QStandardPaths::findExecutable(browser).isEmpty())
        return fail(browser + QStringLiteral(" is missing (deps/test.txt)"));

    const QString home = m_folder.filePath(QStringLiteral("home"));
    if (!QDir().mkpath(home))
        return fail(QStringLiteral("cannot make ") + home);
    // The caller's display variables go, so no browser window can land on the caller's desktop:
    // Chromium gets none, the others only those of the private display from clientEnvironment().
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    if (m_engine != Engine::Chromium) {
        // The screenshots of these two engines are this whole screen, so 640 x 480 is also their
        // pictures' size.
        m_display = std::make_unique<DisplaySession>(DisplaySession::Kind::X11, QSize(640, 480));
        if (!m_display->start())
            return fail(m_display->error());
        env = m_display->clientEnvironment(env);
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    }
    // Home, configuration and cache inside m_folder give every run a fresh browser state, removed
    // with the temporary folder.
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("MOZ_CRASHREPORTER_DISABLE"), QStringLiteral("1"));
    env.remove(QStringLiteral("MOZ_HEADLESS"));
    // No session bus: nothing forks dbus-launch behind the browser's back.
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));

    // The script's path is the first argument; for Firefox the profile folder follows it.
    QStringList arguments = {QStringLiteral(KOLBRIN_VALIDATE_DIR "/") + scriptOf(m_engine)};
    if (m_engine == Engine::Firefox) {
        const QString profile = m_folder.filePath(QStringLiteral("profile"));
        // Marionette picks a free port and writes it into the profile.
        if (!writeFirefoxProfile(profile, "user_pref(\"marionette.port\", 0);\n"))
            return fail(QStringLiteral("cannot write the Firefox profile"));
        arguments << profile;
    }

    m_driver.setProcessEnvironment(env);
    m_driver.setProcessChannelMode(QProcess::SeparateChannels);
    // Stderr goes to a file rather than a pipe; readAnswer() quotes its last 3000 bytes when the
    // driver ends.
    m_driver.setStandardErrorFile(m_folder.filePath(QStringLiteral("driver.log")));
    // A group of its own, so that stop() ends the browser it started too.
    m_driver.setChildProcessModifier([] { ::setpgid(0, 0); });
    m_driver.start(QStringLiteral("node"), arguments);
    if (!m_driver.waitForStarted(15000))
        return fail(QStringLiteral("node cannot start: ") + m_driver.errorString());
    // setpgid(0, 0) made the driver its group's leader, so its pid is also the group id that
    // killGroup() signals.
    m_group = pid_t(m_driver.processId());
    QByteArray answer;
    // readAnswer() has already set the error on failure. A line that is not a JSON object parses
    // to an empty object, whose "ok" reads false.
    if (!readAnswer(&answer, startMs))
        return false;
    const QJsonObject reply = QJsonDocument::fromJson(answer).object();
    if (!reply.value(QStringLiteral("ok")).toBool())
        return fail(QStringLiteral("the browser did not start: ") + reply.value(QStringLiteral("error")).toString());
    return true;
}

// May run more than once, as the destructor calls it after any explicit call: a second pass finds
// the driver not running and m_group zero.
void BrowserShooter::stop()
{
    if (m_driver.state() != QProcess::NotRunning) {
        m_driver.closeWriteChannel(); // the driver closes the browser and ends
        // Up to 40 s for the orderly close; only then are the group and the driver killed.
        if (!m_driver.waitForFinished(40000)) {
            killGroup();
            m_driver.kill();
            m_driver.waitForFinished(5000);
        }
    }
    // Whatever of the browser outlived the driver.
    killGroup();
    // Cleared so that a later killGroup() cannot signal a group id the system has since reused.
    m_group = 0;
    if (m_display)
        m_display->stop();
}

void BrowserShooter::killGroup()
{
    // Never 0 here: kill(0) would end the test's own group.
    if (m_group > 0)
        ::kill(-m_group, SIGKILL);
}

// Returns the next whole line of the driver's output without its newline, keeping the bytes after
// it in m_pending for the next call. Each pass first takes a buffered line, then handles a driver
// that has ended, then the deadline, and only then waits for more output.
bool BrowserShooter::readAnswer(QByteArray *answer, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        const qsizetype end = m_pending.indexOf('\n');
        if (end >= 0) {
            *answer = m_pending.left(end);
            m_pending.remove(0, end + 1);
            return true;
        }
        // Output can still sit in the pipe after the process ends; draining it once more lets a
        // last answer through before the exit is reported.
        if (m_driver.state() != QProcess::Running) {
            m_pending += m_driver.readAllStandardOutput();
            if (m_pending.contains('\n'))
                continue;
            QFile log(m_folder.filePath(QStringLiteral("driver.log")));
            const QByteArray said = log.open(QIODevice::ReadOnly) ? log.readAll().right(3000) : QByteArray();
            return fail(QStringLiteral("the driver ended (exit %1):\n%2")
                            .arg(m_driver.exitCode())
                            .arg(QString::fromLocal8Bit(m_pending + said)));
        }
        if (deadline.hasExpired()) {
            killGroup();
            m_driver.kill();
            m_driver.waitForFinished(5000);
            // The reported wait is in whole seconds, e.g. shotMs 100000 gives "within 100 s".
            return fail(QStringLiteral("the browser did not answer within %1 s; killed").arg(timeoutMs / 1000));
        }
        // At most one-second waits, so the state and deadline checks above run even while the
        // driver stays silent.
        m_driver.waitForReadyRead(int(qMin<qint64>(deadline.remainingTime(), 1000)));
        m_pending += m_driver.readAllStandardOutput();
    }
}

QImage BrowserShooter::shoot(const QString &page, const ShotMedia &asked, ShotMedia *seen)
{
    // Cleared so that a message left from an earlier shot is not returned with this one.
    m_error.clear();
    if (m_driver.state() != QProcess::Running) {
        fail(QStringLiteral("the browser is not running"));
        return {};
    }
    // m_shots counts up, giving each job its own file: shot-1.png, shot-2.png and so on.
    const QString out = m_folder.filePath(QStringLiteral("shot-%1.png").arg(++m_shots));
    QJsonObject job{
        {QStringLiteral("url"), QUrl::fromLocalFile(page).toString()},
        {QStringLiteral("out"), out},
        {QStringLiteral("scheme"), asked.dark ? QStringLiteral("dark") : QStringLiteral("light")},
        {QStringLiteral("forced"), asked.forced},
        {QStringLiteral("contrast"), asked.more ? QStringLiteral("more") : QStringLiteral("no-preference")},
    };
    // Compact JSON keeps the job on one line, which the newline ends, matching the line-by-line
    // answers read back.
    m_driver.write(QJsonDocument(job).toJson(QJsonDocument::Compact) + '\n');
    QByteArray answer;
    if (!readAnswer(&answer, shotMs))
        return {};
    const QJsonObject reply = QJsonDocument::fromJson(answer).object();
    if (!reply.value(QStringLiteral("ok")).toBool()) {
        fail(QStringLiteral("the browser did not show %1: %2").arg(page, reply.value(QStringLiteral("error")).toString()));
        return {};
    }
    const QJsonObject media = reply.value(QStringLiteral("media")).toObject();
    // Filled before the PNG is loaded, so the caller gets the matched media even when the picture
    // is then missing.
    if (seen)
        *seen = {media.value(QStringLiteral("dark")).toBool(), media.value(QStringLiteral("forced")).toBool(),
                 media.value(QStringLiteral("more")).toBool()};
    const QImage shot(out);
    QFile::remove(out);
    if (shot.isNull()) {
        fail(QStringLiteral("the browser left no screenshot of ") + page);
        return {};
    }
    // RGB32 lets the readers in sitereading.cpp take scan lines as QRgb rows.
    return shot.convertToFormat(QImage::Format_RGB32);
}
