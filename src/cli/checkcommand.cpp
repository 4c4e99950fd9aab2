#include "clicommand.h"

#include "contrast.h"

namespace {

// At least one pair stays below 3:1: the scrollbar may be hard to see.
constexpr int ExitContrastTooLow = 3;

int runCheck(const QStringList &arguments)
{
    const SchemeArguments parsed = parseSchemeArguments(arguments, false);
    const TColorScheme scheme = readExistingScheme(parsed.scheme);

    const ContrastReport report = checkSchemeContrast(scheme);
    writeStandardOutput(report.text.toLocal8Bit());
    return report.allMeet ? ExitOk : ExitContrastTooLow;
}

} // namespace

extern const CliCommand checkCommand;
const CliCommand checkCommand = {
    "check",
    "SCHEMA",
    "prüfen, ob Schieber und Pfeil sich genug abheben (Kontrast mindestens 3:1)",
    runCheck,
};
