#include "clicommand.h"

#include "schemefile.h"

static int runNew(const QStringList &arguments)
{
    const SchemeArguments parsed = parseSchemeArguments(arguments, false);
    WriteSchemeFile(parsed.scheme, DefaultScheme);
    return ExitOk;
}

extern const CliCommand newCommand;
const CliCommand newCommand = {
    "new",
    "SCHEMA",
    "das Standardschema in SCHEMA speichern",
    runNew,
};
