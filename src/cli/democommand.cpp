#include "clicommand.h"

#include "demopage.h"
#include "documentarguments.h"

namespace {

int runDemo(const QStringList &arguments)
{
    const DocumentArguments parsed = parseDocumentArguments(arguments, OptionFlags | OutputFlags);
    const SchemeDocument document = parsed.applyTo(readDocumentReporting(parsed.files.scheme));
    // UTF-8, as the page declares and the window's preview writes it; --css
    // gives the rules of its style element.
    writePage(parsed.cssOnly ? demoStyleRules(document) : BuildDemoPage(document), parsed.files.output,
              PageEncoding::Utf8);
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
