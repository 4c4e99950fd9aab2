#include "clicommand.h"

#include "modernpage.h"

namespace {

int runModern(const QStringList &arguments)
{
    const SchemeArguments parsed = parseSchemeArguments(arguments, true);
    writePage(BuildModernPage(readExistingScheme(parsed.scheme)), parsed.output);
    return ExitOk;
}

} // namespace

extern const CliCommand modernCommand;
const CliCommand modernCommand = {
    "modern",
    "SCHEMA [-o SEITE]",
    "die Seite für heutige Browser ausgeben oder als SEITE speichern",
    runModern,
};
