#include "clicommand.h"

#include "demopage.h"
#include "documentarguments.h"

namespace {

int runDemo(const QStringList &arguments)
{
    const DocumentArguments parsed = parseDocumentArguments(arguments, OptionFlags | OutputFlags);
    const SchemeDocument document = parsed.applyTo(readDocumentReporting(parsed.files.scheme));
    // The demo page is ASCII, so the page writer's Windows-1252 bytes are
    // its UTF-8 too. --css gives the rules of its style element.
    writePage(parsed.cssOnly ? demoStyleRules(document) : BuildDemoPage(document), parsed.files.output);
    return ExitOk;
}

} // namespace

extern const CliCommand demoCommand;
const CliCommand demoCommand = {
    "demo",
    "SCHEMA [OPTIONEN] [--css] [-o SEITE]",
    "eine Vorschauseite für den Browser ausgeben oder als SEITE speichern",
    runDemo,
    {optionFlagsHelp, outputFlagsHelp, valueHelp},
};
