#include "clicommand.h"

#include "contrast.h"
#include "raisededges.h"

namespace {

// At least one pair stays below 3:1, or the edges do not look raised: the
// scrollbar may be hard to see or look flat.
constexpr int ExitCheckFailed = 3;

int runCheck(const QStringList &arguments)
{
    const SchemeArguments parsed = parseSchemeArguments(arguments, false);
    const TColorScheme scheme = readExistingScheme(parsed.scheme);

    const ContrastReport report = checkSchemeContrast(scheme);
    const bool raised = edgesLookRaised(scheme);
    writeStandardOutput((report.text + raisedEdgesLine(scheme)).toLocal8Bit());
    return report.allMeet && raised ? ExitOk : ExitCheckFailed;
}

} // namespace

extern const CliCommand checkCommand;
const CliCommand checkCommand = {
    "check",
    "SCHEMA",
    "prüfen, ob Schieber und Pfeil sich abheben (3:1) und die Kanten erhaben wirken",
    runCheck,
};
