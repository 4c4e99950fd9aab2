#include "clicommand.h"

#include "documentarguments.h"
#include "schemefile.h"

#include <QFileInfo>

namespace {

int runSet(const QStringList &arguments)
{
    const DocumentArguments parsed = parseDocumentArguments(arguments, OptionFlags | ColourFlags);
    if (parsed.files.scheme == u"-")
        throw CliUsageError(QStringLiteral("set schreibt eine Schemadatei und liest nicht von der Standardeingabe"));
    // A missing file starts from the default scheme, as New scheme does; a
    // link whose target is missing too, since the save writes through it.
    const QFileInfo file(parsed.files.scheme);
    const SchemeDocument before =
        file.exists() ? readDocumentReporting(parsed.files.scheme) : SchemeDocument{};
    WriteSchemeDocument(parsed.files.scheme, parsed.applyTo(before));
    return ExitOk;
}

} // namespace

extern const CliCommand setCommand;
const CliCommand setCommand = {
    "set",
    "SCHEMA [OPTIONEN] [FARBEN]",
    "Optionen und Farben in SCHEMA setzen (fehlt SCHEMA, vom Standardschema aus)",
    runSet,
    {optionFlagsHelp, colourFlagsHelp, valueHelp},
};
