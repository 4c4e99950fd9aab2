#include "clicommand.h"

#include "demopage.h"

namespace {

int runDemo(const QStringList &arguments)
{
    const SchemeArguments parsed = parseSchemeArguments(arguments, true);
    // The demo page is ASCII, so the page writer's Windows-1252 bytes are
    // its UTF-8 too.
    writePage(BuildDemoPage(readExistingScheme(parsed.scheme)), parsed.output);
    return ExitOk;
}

} // namespace

extern const CliCommand demoCommand;
const CliCommand demoCommand = {
    "demo",
    "SCHEMA [-o SEITE]",
    "eine Vorschauseite für den Browser ausgeben oder als SEITE speichern",
    runDemo,
};
