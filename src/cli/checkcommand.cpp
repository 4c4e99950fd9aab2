#include "clicommand.h"

#include "documentarguments.h"
#include "schemecheck.h"

namespace {

// A line of the check fails: a part stays below 3:1, or the classic edges
// do not look raised, so the scrollbar may be hard to see or look flat.
constexpr int ExitCheckFailed = 3;

const char checkFlagsHelp[] = "  --quiet                  nichts ausgeben, nur den Status setzen\n";

int runCheck(const QStringList &arguments)
{
    const DocumentArguments parsed = parseDocumentArguments(arguments, OptionFlags | QuietFlag);
    const SchemeDocument document = parsed.applyTo(readDocumentReporting(parsed.files.scheme));

    const SchemeCheck check = checkScheme(document);
    if (!parsed.quiet)
        writeStandardOutput(check.text().toLocal8Bit());
    return check.passed ? ExitOk : ExitCheckFailed;
}

} // namespace

extern const CliCommand checkCommand;
const CliCommand checkCommand = {
    "check",
    "SCHEMA [OPTIONEN] [--quiet]",
    "prüfen, ob sich abhebt, was das Aussehen zeichnet (3:1), und die Kanten erhaben wirken",
    runCheck,
    {optionFlagsHelp, checkFlagsHelp, valueHelp},
};
