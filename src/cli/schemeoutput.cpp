/*
 * Parses the "SOURCE [-o SCHEMA]" arguments and writes a scheme or a document, either to a file
 * or, when no name is given, to standard output.
 */
#include "schemeoutput.h"

#include "clicommand.h"
#include "schemefile.h"

SourceArguments parseSourceArguments(const QStringList &arguments, const QString &missingSource)
{
    // The empty second message slot is passed as QString(), leaving that case to parseOneArgument.
    const OneArgument parsed = parseOneArgument(
        arguments, {missingSource, QString(), QStringLiteral("Nach -o fehlt der Name der Schemadatei")});
    return {parsed.argument, parsed.output};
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
