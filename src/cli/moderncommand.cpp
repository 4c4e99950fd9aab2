#include "clicommand.h"

#include "documentarguments.h"
#include "modernpage.h"
#include "stylerules.h"

namespace {

int runModern(const QStringList &arguments)
{
    const DocumentArguments parsed = parseDocumentArguments(arguments, OptionFlags | OutputFlags);
    const SchemeDocument document = parsed.applyTo(readDocumentReporting(parsed.files.scheme));
    // The page declares UTF-8, and the rules alone are for the same
    // browsers; a scope or selector may hold any character.
    writePage(parsed.cssOnly ? modernStyleRules(document) : BuildModernPage(document), parsed.files.output,
              PageEncoding::Utf8);
    return ExitOk;
}

} // namespace

extern const CliCommand modernCommand;
const CliCommand modernCommand = {
    "modern",
    "SCHEMA [OPTIONEN] [--css] [-o SEITE]",
    "die Seite für heutige Browser ausgeben oder als SEITE speichern",
    runModern,
    {optionFlagsHelp, outputFlagsHelp, valueHelp},
};
