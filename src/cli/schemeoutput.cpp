#include "schemeoutput.h"

#include "clicommand.h"
#include "schemefile.h"

SourceArguments parseSourceArguments(const QStringList &arguments, const QString &missingSource)
{
    SourceArguments parsed;
    bool haveSource = false;
    bool haveOutput = false;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (!optionsEnded && argument == u"--") {
            optionsEnded = true;
        } else if (!optionsEnded && argument == u"-o") {
            if (haveOutput)
                throw CliUsageError(QStringLiteral("-o ist doppelt angegeben"));
            if (i + 1 == arguments.size() || arguments.at(i + 1).isEmpty())
                throw CliUsageError(QStringLiteral("Nach -o fehlt der Name der Schemadatei"));
            parsed.output = arguments.at(++i);
            haveOutput = true;
        } else if (!optionsEnded && argument.startsWith(u'-') && argument.size() > 1) {
            throw CliUsageError(QStringLiteral("Unbekannte Option \"%1\"").arg(argument));
        } else if (haveSource) {
            throw CliUsageError(QStringLiteral("Zu viele Argumente: \"%1\"").arg(argument));
        } else {
            parsed.source = argument;
            haveSource = true;
        }
    }
    if (!haveSource || parsed.source.isEmpty())
        throw CliUsageError(missingSource);
    return parsed;
}

void writeSchemeOutput(const TColorScheme &scheme, const QString &output)
{
    if (!output.isEmpty())
        WriteSchemeFile(output, scheme);
    else
        writeStandardOutput(SchemeFileBytes(scheme));
}

void writeSchemeDocument(const SchemeDocument &document, const QString &output)
{
    if (!output.isEmpty())
        WriteSchemeDocument(output, document);
    else
        writeStandardOutput(SchemeDocumentBytes(document));
}
