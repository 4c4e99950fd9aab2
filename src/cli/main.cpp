// kolbrin-cli: the scheme core for scripts and build pipelines. It looks up
// the subcommand in the table, runs it, and turns its exceptions into
// messages on standard error and exit statuses, the one place they are
// caught.
#include "clicommand.h"

#include "kolbrinerrors.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

const char programName[] = "kolbrin-cli";

void print(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

QString commandSynopsis(const CliCommand &command)
{
    return QString::fromUtf8(programName) + u' ' + QString::fromUtf8(command.name) + u' '
        + QString::fromUtf8(command.arguments);
}

QString usage()
{
    QString text = QStringLiteral("Aufruf: %1 BEFEHL [ARGUMENTE]\n"
                                  "       %1 --help | --version\n"
                                  "\n"
                                  "Befehle:\n")
                       .arg(QString::fromUtf8(programName));
    const CliCommandList commands = cliCommands();
    qsizetype width = 0;
    for (auto it = commands.begin; it != commands.end; ++it)
        width = qMax(width, qsizetype(qstrlen((*it)->name) + 1 + qstrlen((*it)->arguments)));
    for (auto it = commands.begin; it != commands.end; ++it) {
        const QString head = QString::fromUtf8((*it)->name) + u' ' + QString::fromUtf8((*it)->arguments);
        text += QStringLiteral("  ") + head.leftJustified(width + 2) + QString::fromUtf8((*it)->summary)
            + u'\n';
    }
    text += QStringLiteral("\n"
                           "SCHEMA ist eine Schemadatei (.kwm), SEITE eine HTML-Datei; ohne -o geht die\n"
                           "Seite unverändert auf die Standardausgabe. Fehler erscheinen auf der\n"
                           "Standardfehlerausgabe mit dem Status 1, ein falscher Aufruf mit dem Status 2.\n");
    return text;
}

QString commandUsage(const CliCommand &command)
{
    return QStringLiteral("Aufruf: ") + commandSynopsis(command) + u'\n' + QStringLiteral("  ")
        + QString::fromUtf8(command.summary) + u'\n';
}

const CliCommand *findCommand(const QString &name)
{
    const CliCommandList commands = cliCommands();
    for (auto it = commands.begin; it != commands.end; ++it) {
        if (name == QString::fromUtf8((*it)->name))
            return *it;
    }
    return nullptr;
}

int usageError(const QString &message, const QString &usageText)
{
    print(stderr, QString::fromUtf8(programName) + QStringLiteral(": ") + message + QStringLiteral(".\n") + usageText);
    return ExitUsage;
}

} // namespace

int main(int argc, char *argv[])
{
    // Sets the C library to the user's locale too, so that the system's
    // reasons in error messages come in the user's language.
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();

    if (arguments.isEmpty())
        return usageError(QStringLiteral("Es fehlt ein Befehl"), usage());
    const QString name = arguments.takeFirst();
    if (name == u"--help" || name == u"-h") {
        print(stdout, usage());
        return ExitOk;
    }
    if (name == u"--version") {
        print(stdout, QString::fromUtf8(programName) + QStringLiteral(" " KOLBRIN_FILE_VERSION "\n"));
        return ExitOk;
    }

    const CliCommand *command = findCommand(name);
    if (!command)
        return usageError(QStringLiteral("Unbekannter Befehl \"%1\"").arg(name), usage());
    if (arguments.contains(u"--help") || arguments.contains(u"-h")) {
        print(stdout, commandUsage(*command));
        return ExitOk;
    }

    try {
        return command->run(arguments);
    } catch (const CliUsageError &error) {
        return usageError(error.message(), commandUsage(*command));
    } catch (const KolbrinError &error) {
        // Completed with a full stop, as the window's error display does.
        print(stderr, QString::fromUtf8(programName) + QStringLiteral(": ") + error.message()
                          + QStringLiteral(".\n"));
        return ExitError;
    }
}
