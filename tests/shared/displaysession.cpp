/*
 * Runs a private display server as a child process: Xvfb for X11, or a headless weston for
 * Wayland. It also records the display name that clients must use. start() chooses the server by
 * kind and has to succeed first, because clientEnvironment(), screenshot() and waylandViews() all
 * rely on that display name. Failures store their message through fail(), which returns false so
 * callers can return it directly; log() adds the server's own output to those messages. The
 * destructor calls stop(), which terminates the server and kills it if it lingers.
 */
#include "displaysession.h"

#include "processrun.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Only a guard against a server or tool that never answers; no test measures it.
// Generous, as the tests' waits are: a loaded two-core machine is slow.
constexpr int guardMs = 60000;

// Probes a Unix socket by connecting to it once and closing the connection at once. A connection
// that succeeds means the compositor is listening.
bool acceptsConnections(const QString &socketPath)
{
    const QByteArray native = QFile::encodeName(socketPath);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // A path that leaves no room for the terminating zero in sun_path is refused rather than cut
    // short.
    if (native.size() >= qsizetype(sizeof address.sun_path))
        return false;
    qstrncpy(address.sun_path, native.constData(), sizeof address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

} // namespace

DisplaySession::DisplaySession(Kind kind, QSize screen)
    : m_kind(kind), m_screen(screen)
{
}

DisplaySession::~DisplaySession()
{
    stop();
}

bool DisplaySession::fail(const QString &message)
{
    m_error = message;
    return false;
}

// Clears the previous error, so error() describes only this attempt.
bool DisplaySession::start()
{
    m_error.clear();
    return m_kind == Kind::X11 ? startX() : startWayland();
}

void DisplaySession::stop()
{
    // When the server is not running this does nothing, so the destructor can call it after an
    // explicit stop().
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        // Gives the server 10 s to end on SIGTERM before it is killed.
        if (!m_server.waitForFinished(10000)) {
            m_server.kill();
            m_server.waitForFinished();
        }
    }
}

bool DisplaySession::startX()
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        return fail(QStringLiteral("Xvfb is missing (package xvfb, deps/test.txt)"));
    // -displayfd: the server takes a free display and tells its number on
    // stdout. -noreset: without it the server resets whenever its last
    // client leaves, so an early probe could break the program's connection.
    const QString screen = QStringLiteral("%1x%2x24").arg(m_screen.width()).arg(m_screen.height());
    m_server.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                    screen, QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
    if (!m_server.waitForStarted())
        return fail(QStringLiteral("Xvfb cannot start: ") + m_server.errorString());
    const QDeadlineTimer deadline(guardMs);
    // Waits for a whole line on stdout. It gives up if the server exits, the guard passes, or no
    // data arrives within the remaining time.
    while (!m_server.canReadLine()) {
        if (m_server.state() != QProcess::Running || deadline.hasExpired()
            || !m_server.waitForReadyRead(int(deadline.remainingTime())))
            return fail(QStringLiteral("Xvfb gave no display within %1 s: ").arg(guardMs / 1000) + log());
    }
    // Xvfb prints only the number; the colon turns it into a display name such as ":1".
    m_display = u':' + QString::fromLatin1(m_server.readLine().trimmed());
    // An empty line leaves just ":", which counts as no display.
    return m_display.size() > 1 || fail(QStringLiteral("Xvfb gave no display number"));
}

bool DisplaySession::startWayland()
{
    if (QStandardPaths::findExecutable(QStringLiteral("weston")).isEmpty())
        return fail(QStringLiteral("weston is missing (package weston, deps/test.txt)"));
    // The folder is a member so that the socket and the log file live as long as the session, and
    // log() can still read the file.
    m_folder = std::make_unique<QTemporaryDir>();
    if (!m_folder->isValid())
        return fail(QStringLiteral("no folder for the compositor: ") + m_folder->errorString());

    // The compositor's socket and log live in a runtime folder of its own.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_folder->path());
    // The compositor is given no parent display to connect to.
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("DISPLAY"));
    m_server.setProcessEnvironment(env);
    m_server.setProcessChannelMode(QProcess::MergedChannels);
    const QString socket = QStringLiteral("wayland-test");
    // --use-pixman: the headless output's pixels live in memory, where the
    // screenshooter reads them. --debug: weston 10 grants the screenshooter
    // protocol only then. --idle-time=0: the screen never blanks.
    m_server.start(QStringLiteral("weston"),
                   {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--use-pixman"),
                    QStringLiteral("--no-config"), QStringLiteral("--debug"), QStringLiteral("--idle-time=0"),
                    QStringLiteral("--socket=") + socket, QStringLiteral("--width=%1").arg(m_screen.width()),
                    QStringLiteral("--height=%1").arg(m_screen.height()),
                    QStringLiteral("--log=") + m_folder->filePath(QStringLiteral("weston.log"))});
    if (!m_server.waitForStarted())
        return fail(QStringLiteral("weston cannot start: ") + m_server.errorString());

    // The socket is created inside XDG_RUNTIME_DIR, so the path is known in advance. It is polled
    // every 20 ms until it accepts a connection.
    const QString path = m_folder->filePath(socket);
    const QDeadlineTimer deadline(guardMs);
    while (!acceptsConnections(path)) {
        if (m_server.state() != QProcess::Running || deadline.hasExpired())
            return fail(QStringLiteral("weston did not come up within %1 s: ").arg(guardMs / 1000) + log());
        QThread::msleep(20);
    }
    // The full socket path serves as WAYLAND_DISPLAY, which libwayland accepts as an absolute
    // path.
    m_display = path;
    return true;
}

QProcessEnvironment DisplaySession::clientEnvironment(QProcessEnvironment base) const
{
    // Both display variables are removed first, so a client sees only this session's display and
    // the matching Qt platform.
    base.remove(QStringLiteral("DISPLAY"));
    base.remove(QStringLiteral("WAYLAND_DISPLAY"));
    if (m_kind == Kind::X11) {
        base.insert(QStringLiteral("DISPLAY"), m_display);
        base.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    } else {
        base.insert(QStringLiteral("WAYLAND_DISPLAY"), m_display);
        base.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    }
    return base;
}

QImage DisplaySession::screenshot()
{
    QByteArray png;
    if (m_kind == Kind::X11) {
        // ImageMagick's import writes the root window as PNG to stdout.
        const ProcessRun import = runProcess(
            QStringLiteral("import"),
            {QStringLiteral("-display"), m_display, QStringLiteral("-window"), QStringLiteral("root"),
             QStringLiteral("png:-")},
            {.timeoutMs = 60000});
        if (!import.exitedNormally() || import.exitCode != 0) {
            fail(QStringLiteral("import of the screen: ") + QString::fromLocal8Bit(import.report()));
            return {};
        }
        png = import.out;
    } else {
        // The client names its file after the time and writes it into its
        // working folder: a fresh folder holds exactly that one.
        QTemporaryDir folder;
        const ProcessRun shooter = runProcess(QStringLiteral("weston-screenshooter"), {},
                                              {.environment = clientEnvironment(),
                                               .workingDirectory = folder.path(),
                                               .timeoutMs = 60000});
        // Exactly one PNG must appear; none or several counts as a failure.
        const QStringList files = QDir(folder.path()).entryList({QStringLiteral("*.png")}, QDir::Files);
        if (!shooter.exitedNormally() || shooter.exitCode != 0 || files.size() != 1) {
            fail(QStringLiteral("weston-screenshooter: ") + QString::fromLocal8Bit(shooter.report()));
            return {};
        }
        QFile file(folder.filePath(files.first()));
        if (file.open(QIODevice::ReadOnly))
            png = file.readAll();
    }
    // Both servers' PNGs end up here; an unreadable file leaves png empty, which also fails as "no
    // picture".
    const QImage image = QImage::fromData(png, "PNG");
    if (image.isNull()) {
        fail(QStringLiteral("the screenshot is no picture"));
        return {};
    }
    // Converted to RGB32, so callers compare pixels in one format whichever server took the shot.
    return image.convertToFormat(QImage::Format_RGB32);
}

QList<WaylandView> DisplaySession::waylandViews(bool *ok)
{
    // View 0 (role xdg_toplevel, PID 1, surface ID 7, top-level window 'T' of app.id, 0x5619...):
    //         position: (219, 226) -> (620, 679)
    //         [opaque: (222, 256) -> (617, 676)]
    static const QRegularExpression view(
        QStringLiteral("^\\s*View \\d+ \\(role ([^,]+), PID (\\d+), .*?(?:top-level window '(.*)' of ([^,]*), )?0x[0-9a-f]+\\):$"));
    static const QRegularExpression rect(
        QStringLiteral("^\\s*\\[?(position|opaque): \\((-?\\d+), (-?\\d+)\\) -> \\((-?\\d+), (-?\\d+)\\)\\]?$"));
    const ProcessRun debug = runProcess(QStringLiteral("weston-debug"), {QStringLiteral("scene-graph")},
                                        {.environment = clientEnvironment(), .timeoutMs = guardMs});
    // ok reports whether the scene graph was read. A failure is also recorded through fail(), but
    // the output is still parsed for whatever it holds.
    if (ok)
        *ok = debug.exitedNormally() && debug.out.contains("Weston scene graph");
    if (!debug.exitedNormally() || !debug.out.contains("Weston scene graph"))
        fail(QStringLiteral("weston-debug scene-graph: ") + QString::fromLocal8Bit(debug.report()));

    QList<WaylandView> views;
    for (const QString &line : QString::fromUtf8(debug.out).split(u'\n')) {
        const QRegularExpressionMatch head = view.match(line);
        if (head.hasMatch()) {
            // Only clients' windows: the shell's panel and background have no role.
            views.append({head.captured(1), head.captured(3), head.captured(4), head.captured(2).toLongLong(), {}, {}});
            continue;
        }
        const QRegularExpressionMatch area = rect.match(line);
        // Rectangle lines before the first view header are ignored; each one fills the last view
        // read.
        if (area.hasMatch() && !views.isEmpty()) {
            // weston prints exclusive ends, while QRect's bottom-right is inclusive. So (219, 226)
            // -> (620, 679) becomes a rectangle at 219, 226 that is 401 by 453.
            const QRect bounds(QPoint(area.captured(2).toInt(), area.captured(3).toInt()),
                               QPoint(area.captured(4).toInt() - 1, area.captured(5).toInt() - 1));
            (area.captured(1) == QLatin1String("position") ? views.last().bounds : views.last().opaque) = bounds;
        }
    }
    views.removeIf([](const WaylandView &v) { return v.role == QLatin1String("(null)"); });
    return views;
}

QString DisplaySession::log()
{
    // Collects the server's standard error and, for weston, its log file, for use in failure
    // messages.
    QString said = QString::fromLocal8Bit(m_server.readAllStandardError());
    if (m_folder) {
        QFile file(m_folder->filePath(QStringLiteral("weston.log")));
        if (file.open(QIODevice::ReadOnly))
            said += QString::fromLocal8Bit(file.readAll());
    }
    return said;
}
