#include "clicommand.h"

#include "documentarguments.h"
#include "raisededges.h"
#include "schemevariants.h"

namespace {

// At least one pair stays below 3:1, or the edges do not look raised: the
// scrollbar may be hard to see or look flat.
constexpr int ExitCheckFailed = 3;

int runCheck(const QStringList &arguments)
{
    const DocumentArguments parsed = parseDocumentArguments(arguments, OptionFlags);
    const SchemeDocument document = parsed.applyTo(readDocumentReporting(parsed.files.scheme));

    const ContrastReport report = checkDocumentContrast(document);
    const bool raised = edgesLookRaised(document.colors);
    writeStandardOutput((report.text + raisedEdgesLine(document.colors)).toLocal8Bit());
    return report.allMeet && raised ? ExitOk : ExitCheckFailed;
}

} // namespace

extern const CliCommand checkCommand;
const CliCommand checkCommand = {
    "check",
    "SCHEMA [OPTIONEN]",
    "prüfen, ob Schieber und Pfeil sich abheben (3:1) und die Kanten erhaben wirken",
    runCheck,
    {optionFlagsHelp, valueHelp, nullptr},
};
