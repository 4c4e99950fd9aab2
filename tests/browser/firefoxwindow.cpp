/*
 * Runs firefox-esr in an ordinary window on a private 640 x 480 X11 display and reads the page
 * from that display's screenshots. open writes the profile, starts the display and then the
 * browser, and polls settledShot until a still screen passes the caller's ready test. pointer
 * drives xdotool on the same display. Each method reports failure through fail(), which stores the
 * message for error() and returns false, and the destructor stops a browser that is still running.
 */
#include "firefoxwindow.h"

#include "firefoxprofile.h"
#include "processrun.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QUrl>

FirefoxWindow::FirefoxWindow()
    : m_display(DisplaySession::Kind::X11, QSize(640, 480))
{
    // Channels are merged so that readAll in the failure messages returns stdout and stderr
    // together.
    m_firefox.setProcessChannelMode(QProcess::MergedChannels);
}

FirefoxWindow::~FirefoxWindow()
{
    // The browser is asked to terminate and is killed only after 5 s without exit. The second wait
    // lets it finish before the QProcess is destroyed.
    if (m_firefox.state() != QProcess::NotRunning) {
        m_firefox.terminate();
        if (!m_firefox.waitForFinished(5000)) {
            m_firefox.kill();
            m_firefox.waitForFinished(5000);
        }
    }
}

bool FirefoxWindow::fail(const QString &message)
{
    m_error = message;
    return false;
}

bool FirefoxWindow::open(const QString &folder, const QString &page, const std::function<bool(const QImage &)> &ready)
{
    const QDir dir(folder);
    const QString profile = dir.filePath(QStringLiteral("profile"));
    const QString home = dir.filePath(QStringLiteral("home"));
    if (!writeFirefoxProfile(profile) || !QDir().mkpath(home))
        return fail(QStringLiteral("cannot make Firefox's profile under ") + folder);
    if (!m_display.start())
        return fail(m_display.error());

    // The display's client environment is the base. QT_QPA_PLATFORM and MOZ_HEADLESS are dropped
    // so Firefox opens a real window there, and HOME and the XDG folders point inside folder.
    QProcessEnvironment env = m_display.clientEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("MOZ_HEADLESS"));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("MOZ_CRASHREPORTER_DISABLE"), QStringLiteral("1"));
    m_firefox.setProcessEnvironment(env);
    // --no-remote stops it from handing the page to another running Firefox, and --kiosk shows
    // only the page.
    m_firefox.start(QStringLiteral("firefox-esr"), {QStringLiteral("--no-remote"), QStringLiteral("--profile"), profile,
                                                    QStringLiteral("--kiosk"), QUrl::fromLocalFile(page).toString()});
    if (!m_firefox.waitForStarted(15000))
        return fail(QStringLiteral("firefox-esr cannot start: ") + m_firefox.errorString());

    // The first start builds the profile: far longer than a later picture.
    QElapsedTimer clock;
    clock.start();
    QImage shot;
    // The whole wait is bounded at 90 s, and each settledShot try takes up to 20 s. The loop
    // leaves early once Firefox has exited, and the final fail replaces the message settledShot
    // left.
    while (clock.elapsed() < 90000) {
        if (settledShot(ready, &shot))
            return true;
        if (m_firefox.state() != QProcess::Running)
            break;
    }
    return fail(QStringLiteral("firefox-esr showed no page within 90 s:\n")
                + QString::fromLocal8Bit(m_firefox.readAll().right(4000)));
}

bool FirefoxWindow::settledShot(const std::function<bool(const QImage &)> &ready, QImage *shot)
{
    QImage previous;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 20000) {
        if (m_firefox.state() != QProcess::Running)
            return fail(QStringLiteral("firefox-esr ended:\n") + QString::fromLocal8Bit(m_firefox.readAll().right(4000)));
        // A shot is taken every 300 ms and compared with the one before. Two equal non-null shots
        // in a row count as still, and only then is ready asked; because previous starts null, the
        // first shot can never pass.
        QThread::msleep(300);
        const QImage current = m_display.screenshot();
        if (!current.isNull() && current == previous && ready(current)) {
            *shot = current;
            return true;
        }
        previous = current;
    }
    return fail(QStringLiteral("the screen did not settle within 20 s"));
}

bool FirefoxWindow::pointer(Pointer action, const QPoint &at)
{
    // The pointer always moves first. Press or Release then adds mousedown or mouseup of button 1
    // at the same point, all in one xdotool call.
    QStringList arguments = {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())};
    if (action == Pointer::Press)
        arguments << QStringLiteral("mousedown") << QStringLiteral("1");
    else if (action == Pointer::Release)
        arguments << QStringLiteral("mouseup") << QStringLiteral("1");
    const ProcessRun run = runProcess(QStringLiteral("xdotool"), arguments,
                                      {.environment = m_display.clientEnvironment(), .timeoutMs = 10000});
    // A failed start, a timeout, a crash or a nonzero exit all fail, with the arguments and output
    // in the message.
    if (!run.started || run.timedOut || run.crashed || run.exitCode != 0)
        return fail(QStringLiteral("xdotool %1 failed: %2%3")
                        .arg(arguments.join(u' '), run.error, QString::fromLocal8Bit(run.out + run.err)));
    return true;
}
