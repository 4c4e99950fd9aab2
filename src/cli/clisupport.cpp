/*
 * Shared helpers for the command-line subcommands: reading the single positional argument with an
 * optional -o, loading a scheme, and writing results. parseOneArgument does the scanning, and
 * parseSchemeArguments and parseSourceArguments only supply its messages. Each writer sends its
 * output to standard output when no output name was given. Otherwise it writes the file and passes
 * along a notice that prints a wait message on standard error. Wrong calls throw CliUsageError,
 * and a failed standard-output write throws EWriteError.
 */
#include "clicommand.h"

#include "filename.h"
#include "kolbrinerrors.h"
#include "pagefile.h"
#include "schemefile.h"

#include <cstdio>

// Scans the list once and takes at most one positional argument. After "--", everything counts as
// positional, so ["--", "-o"] yields the argument "-o". A lone "-" is not an option, because
// options need more than one character. For example, ["a.kwm", "-o", "b.html"] gives argument
// a.kwm and output b.html.
OneArgument parseOneArgument(const QStringList &arguments, const OneArgumentTexts &texts)
{
    OneArgument parsed;
    bool haveArgument = false;
    bool haveOutput = false;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (!optionsEnded && argument == u"--") {
            optionsEnded = true;
        } else if (!optionsEnded && !texts.outputMissing.isNull() && argument == u"-o") {
            if (haveOutput)
                throw CliUsageError(QStringLiteral("-o ist doppelt angegeben"));
            if (i + 1 == arguments.size() || arguments.at(i + 1).isEmpty())
                throw CliUsageError(texts.outputMissing);
            // The pre-increment consumes the value, so a name starting with "-" is still taken as
            // the output.
            parsed.output = arguments.at(++i);
            haveOutput = true;
        } else if (!optionsEnded && argument.startsWith(u'-') && argument.size() > 1) {
            throw CliUsageError(QStringLiteral("Unbekannte Option \"%1\"").arg(argument));
        } else if (haveArgument) {
            throw CliUsageError(QStringLiteral("Zu viele Argumente: \"%1\"").arg(argument));
        } else if (argument.isEmpty() && !texts.empty.isNull()) {
            throw CliUsageError(texts.empty);
        } else {
            parsed.argument = argument;
            haveArgument = true;
        }
    }
    if (parsed.argument.isEmpty())
        throw CliUsageError(texts.missing);
    return parsed;
}

SchemeArguments parseSchemeArguments(const QStringList &arguments, bool allowOutput)
{
    const OneArgument parsed = parseOneArgument(
        arguments, {QStringLiteral("Die Schemadatei fehlt"), QStringLiteral("Der Name der Schemadatei ist leer"),
                    allowOutput ? QStringLiteral("Nach -o fehlt der Name der Seite") : QString()});
    return {parsed.argument, parsed.output};
}

TColorScheme readExistingScheme(const QString &fileName)
{
    // "-" means the scheme arrives on standard input.
    if (fileName == u"-")
        return LoadSchemeFromStandardInput();
    return LoadSchemeFile(fileName);
}

OneArgument parseSourceArguments(const QStringList &arguments, const QString &missingSource)
{
    return parseOneArgument(arguments,
                            {missingSource, QString(), QStringLiteral("Nach -o fehlt der Name der Schemadatei")});
}

void writeSchemeOutput(const TColorScheme &scheme, const QString &output)
{
    if (output.isEmpty())
        writeStandardOutput(SchemeFileBytes(scheme));
    else
        WriteSchemeFile(output, scheme, saveWaitNotice(output));
}

void writeSchemeDocument(const SchemeDocument &document, const QString &output)
{
    if (output.isEmpty()) {
        // Only the printed copy has control characters in the dark file name escaped. A file
        // written with -o keeps the name as it is.
        SchemeDocument shown = document;
        shown.options.dark.fileName = escapeControlCharacters(document.options.dark.fileName);
        writeStandardOutput(SchemeDocumentBytes(shown));
    } else {
        WriteSchemeDocument(output, document, saveWaitNotice(output));
    }
}

void writePage(const QString &page, const QString &output, PageEncoding encoding)
{
    if (output.isEmpty())
        writeStandardOutput(pageBytes(page, encoding));
    else
        WritePageFile(output, page, encoding, saveWaitNotice(output));
}

void writeStandardOutput(const QByteArray &bytes)
{
    const size_t written = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    // Flushing here makes a failed write surface as an error now, not silently at exit.
    if (written != size_t(bytes.size()) || std::fflush(stdout) != 0)
        throw EWriteError(QStringLiteral("Stream-Schreibfehler"));
}

void writeStandardError(const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    // Standard error is written without checking the result.
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

void writeReadWarnings(const QString &fileName, const QStringList &warnings)
{
    for (const QString &warning : warnings)
        writeStandardError(QStringLiteral("kolbrin-cli: ") + escapeControlCharacters(fileName) + QStringLiteral(": ")
                           + escapeControlCharacters(warning) + u'\n');
}

SaveWaitNotice saveWaitNotice(const QString &fileName)
{
    // Captures the name by value, so the notice stays usable after the caller's string is gone.
    return [fileName] {
        writeStandardError(QStringLiteral("kolbrin-cli: ") + escapeControlCharacters(saveWaitMessage(fileName))
                           + u'\n');
    };
}
