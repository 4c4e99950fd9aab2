#include "clicommand.h"

#include "ansitext.h"
#include "kolbrinerrors.h"
#include "pagefile.h"
#include "schemefile.h"

#include <cstdio>

SchemeArguments parseSchemeArguments(const QStringList &arguments, bool allowOutput)
{
    SchemeArguments parsed;
    bool haveScheme = false;
    bool haveOutput = false;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (!optionsEnded && argument == u"--") {
            optionsEnded = true;
        } else if (!optionsEnded && allowOutput && argument == u"-o") {
            if (haveOutput)
                throw CliUsageError(QStringLiteral("-o ist doppelt angegeben"));
            if (i + 1 == arguments.size() || arguments.at(i + 1).isEmpty())
                throw CliUsageError(QStringLiteral("Nach -o fehlt der Name der Seite"));
            parsed.output = arguments.at(++i);
            haveOutput = true;
        } else if (!optionsEnded && argument.startsWith(u'-') && argument.size() > 1) {
            throw CliUsageError(QStringLiteral("Unbekannte Option \"%1\"").arg(argument));
        } else if (haveScheme) {
            throw CliUsageError(QStringLiteral("Zu viele Argumente: \"%1\"").arg(argument));
        } else if (argument.isEmpty()) {
            throw CliUsageError(QStringLiteral("Der Name der Schemadatei ist leer"));
        } else {
            parsed.scheme = argument;
            haveScheme = true;
        }
    }
    if (!haveScheme)
        throw CliUsageError(QStringLiteral("Die Schemadatei fehlt"));
    return parsed;
}

TColorScheme readExistingScheme(const QString &fileName)
{
    if (fileName == u"-")
        return LoadSchemeFromStandardInput();
    return LoadSchemeFile(fileName);
}

void writeScheme(const QString &fileName, const TColorScheme &scheme)
{
    if (fileName == u"-")
        writeStandardOutput(SchemeFileBytes(scheme));
    else
        WriteSchemeFile(fileName, scheme);
}

void writePage(const QString &page, const QString &output)
{
    if (output.isEmpty())
        writeStandardOutput(toWindows1252(page));
    else
        WritePageFile(output, page);
}

void writeStandardOutput(const QByteArray &bytes)
{
    const size_t written = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    if (written != size_t(bytes.size()) || std::fflush(stdout) != 0)
        throw EWriteError(QStringLiteral("Stream-Schreibfehler"));
}

void writeStandardError(const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}
