/*
 * Handles the html subcommand. It loads a scheme file (or standard input for "-") with optional
 * -o, builds the page from seven of the scheme's colours and writes it encoded as Windows-1252.
 */
#include "clicommand.h"

#include "htmlcode.h"

namespace {

int runHtml(const QStringList &arguments)
{
    const SchemeArguments parsed = parseSchemeArguments(arguments, true);
    const TColorScheme s = readExistingScheme(parsed.scheme);
    // The Background colour is not among those passed.
    writePage(BuildHtmlCode(s.Arrow, s.Scrollbar, s.DLight, s.Highlight, s.Darkshadow, s.Shadow, s.Face),
              parsed.output, PageEncoding::Windows1252);
    return ExitOk;
}

} // namespace

extern const CliCommand htmlCommand;
const CliCommand htmlCommand = {
    "html",
    "SCHEMA [-o SEITE]",
    "die HTML-Seite zu SCHEMA ausgeben oder als SEITE speichern",
    runHtml,
};
