/*
 * Writes the default scheme to the named file, or to standard output when the name is "-".
 */
#include "clicommand.h"


namespace {

int runNew(const QStringList &arguments)
{
    const SchemeArguments parsed = parseSchemeArguments(arguments, false);
    writeSchemeOutput(DefaultScheme, parsed.scheme == u"-" ? QString() : parsed.scheme);
    return ExitOk;
}

} // namespace

extern const CliCommand newCommand;
const CliCommand newCommand = {
    "new",
    "SCHEMA",
    "das Standardschema in SCHEMA speichern",
    runNew,
};
