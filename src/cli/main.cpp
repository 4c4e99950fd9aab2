// kolbrin-cli: the scheme core for scripts and build pipelines. It looks up
// the subcommand in the table, runs it, and turns its exceptions into
// messages on standard error and exit statuses, the one place they are
// caught.
#include "clicommand.h"

#include "filename.h"
#include "kolbrinversion.h"
#include "kolbrinerrors.h"
#include "systemerrors.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <new>

namespace {

const char programName[] = "kolbrin-cli";

// False when the text could not be written in full (a full disk, a closed
// pipe); the caller then fails.
bool print(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) == size_t(bytes.size())
        && std::fflush(stream) == 0;
}

// A message names files the user gave; none of their bytes may reach the
// terminal as a control sequence.
int failure(const QString &message)
{
    writeStandardError(QString::fromUtf8(programName) + QStringLiteral(": ") + escapeControlCharacters(message)
                       + QStringLiteral(".\n"));
    return ExitError;
}

// Help and version text on standard output, which has to take them.
int printResult(const QString &text)
{
    return print(stdout, text) ? int(ExitOk) : failure(QStringLiteral("Stream-Schreibfehler"));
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
                           "Standardfehlerausgabe mit dem Status 1, ein falscher Aufruf mit dem Status 2;\n"
                           "check endet mit dem Status 3, wenn ein Teil, den das Aussehen zeichnet, unter\n"
                           "3:1 bleibt oder die klassischen Kanten nicht erhaben wirken. SCHEMA \"-\" liest\n"
                           "das Schema einmal von der Standardeingabe, bei new schreibt \"-\" es auf die\n"
                           "Standardausgabe; nach \"--\" ist jedes Argument ein Dateiname, auch wenn es mit\n"
                           "\"-\" beginnt, und nach -o ist das nächste Argument der Name der Seite.\n");
    return text;
}

QString commandUsage(const CliCommand &command)
{
    QString text = QStringLiteral("Aufruf: ") + commandSynopsis(command) + u'\n' + QStringLiteral("  ")
        + QString::fromUtf8(command.summary) + u'\n';
    for (const char *block : command.flagHelp) {
        if (block)
            text += QString::fromUtf8(block);
    }
    return text;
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

// The message, the one line of the call and where the whole help is; the
// help itself would bury the message.
int usageError(const QString &message, const CliCommand *command = nullptr)
{
    const QString synopsis = command ? commandSynopsis(*command)
                                     : QString::fromUtf8(programName) + QStringLiteral(" BEFEHL [ARGUMENTE]");
    const QString help = QString::fromUtf8(programName) + u' '
        + (command ? QString::fromUtf8(command->name) + u' ' : QString()) + QStringLiteral("--help");
    print(stderr, QString::fromUtf8(programName) + QStringLiteral(": ") + escapeControlCharacters(message)
                      + QStringLiteral(".\nAufruf: ") + synopsis + QStringLiteral("\nMehr dazu: ") + help + u'\n');
    return ExitUsage;
}

} // namespace

int main(int argc, char *argv[])
{
    // Sets the C library to the user's locale too, so that the system's
    // reasons in error messages come in the user's language.
    // First: a file opened later must never get the number of a closed
    // standard descriptor, where the output or a read would go astray.
    openClosedStandardDescriptors();
    QCoreApplication app(argc, argv);
    ignoreFileSizeSignal();

    // Checked on the bytes as given: once decoded, a byte that is no UTF-8
    // and the character U+FFFD look the same, and would name one file.
    for (int i = 1; i < argc; ++i) {
        const QByteArray raw(argv[i]);
        if (QFile::encodeName(QFile::decodeName(raw)) != raw)
            return failure(ambiguousFileNameMessage(shownFileName(raw)));
    }

    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();

    if (arguments.isEmpty())
        return usageError(QStringLiteral("Es fehlt ein Befehl"));
    const QString name = arguments.takeFirst();
    if (name == u"--help" || name == u"-h")
        return printResult(usage());
    if (name == u"--version")
        return printResult(QString::fromUtf8(programName) + QStringLiteral(" " KOLBRIN_FILE_VERSION "\n"));

    const CliCommand *command = findCommand(name);
    if (!command)
        return usageError(QStringLiteral("Unbekannter Befehl \"%1\"").arg(name));
    // The argument after -o is a name, even "-h".
    for (qsizetype i = 0; i < arguments.size() && arguments.at(i) != u"--"; ++i) {
        if (arguments.at(i) == u"-o")
            ++i;
        else if (arguments.at(i) == u"--help" || arguments.at(i) == u"-h")
            return printResult(commandUsage(*command));
    }

    try {
        return command->run(arguments);
    } catch (const CliUsageError &error) {
        return usageError(error.message(), command);
    } catch (const KolbrinError &error) {
        // Completed with a full stop, as the window's error display does.
        return failure(error.message());
    } catch (const std::bad_alloc &) {
        return failure(QStringLiteral("Der Arbeitsspeicher reicht nicht"));
    }
}
