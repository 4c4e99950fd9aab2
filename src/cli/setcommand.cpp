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
    const QString &fileName = parsed.files.scheme;
    // A file that is there has to be a readable scheme: this first look
    // gives the reader's messages before anything is written. The document
    // changed is the one read again under the save's lock, so that a
    // change another save makes meanwhile is kept.
    if (QFileInfo::exists(fileName))
        (void)LoadSchemeDocument(fileName);
    EditSchemeDocument(
        fileName,
        [&](const SchemeRead *old) {
            // A missing file starts from the default scheme, as New scheme
            // does; a link whose target is missing too, since the save
            // writes through it.
            if (!old)
                return parsed.applyTo(SchemeDocument{});
            writeReadWarnings(fileName, old->warnings);
            return parsed.applyTo(old->document);
        },
        saveWaitNotice(fileName));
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
