// Runs one command on a display of its own, for the shell scripts among the
// tests and tools, so that they start their display server the way the C++
// suites do:
//
//   display-run [--wayland] [--screen WIDTHxHEIGHT] -- COMMAND [ARGUMENTS...]
//
// The command inherits standard input and output and this environment, made a
// client of the new display (DISPLAY or WAYLAND_DISPLAY, QT_QPA_PLATFORM).
// The exit status is the command's; 125 when the display or the command
// cannot start.

#include "displaysession.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <cstdio>

namespace {

int usage(const char *why)
{
    std::fprintf(stderr, "display-run: %s\n"
                         "usage: display-run [--wayland] [--screen WIDTHxHEIGHT] -- COMMAND [ARGUMENTS...]\n",
                 why);
    return 125;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);

    DisplaySession::Kind kind = DisplaySession::Kind::X11;
    QSize screen(1024, 768);
    while (!args.isEmpty() && args.first() != QLatin1String("--")) {
        const QString option = args.takeFirst();
        if (option == QLatin1String("--wayland")) {
            kind = DisplaySession::Kind::Wayland;
        } else if (option == QLatin1String("--screen") && !args.isEmpty()) {
            const QRegularExpressionMatch size =
                QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)$")).match(args.takeFirst());
            if (!size.hasMatch())
                return usage("--screen takes WIDTHxHEIGHT");
            screen = QSize(size.captured(1).toInt(), size.captured(2).toInt());
        } else {
            return usage("unknown option");
        }
    }
    if (args.size() < 2)
        return usage("no command");
    args.removeFirst();

    DisplaySession session(kind, screen);
    if (!session.start()) {
        std::fprintf(stderr, "display-run: %s\n", qPrintable(session.error()));
        return 125;
    }
    QProcess command;
    QProcessEnvironment environment = session.clientEnvironment();
    // No session bus unless the caller has one: without one libdbus would
    // fork a dbus-launch from the program's bus thread, and under
    // AddressSanitizer a child forked while another thread holds the
    // allocator's lock hangs, and its parent with it.
    if (!environment.contains(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")))
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    command.setProcessEnvironment(environment);
    command.setProcessChannelMode(QProcess::ForwardedChannels);
    command.setInputChannelMode(QProcess::ForwardedInputChannel);
    command.start(args.takeFirst(), args);
    if (!command.waitForStarted()) {
        std::fprintf(stderr, "display-run: %s\n", qPrintable(command.errorString()));
        return 125;
    }
    command.waitForFinished(-1);
    if (command.exitStatus() != QProcess::NormalExit)
        return 125;
    return command.exitCode();
}
