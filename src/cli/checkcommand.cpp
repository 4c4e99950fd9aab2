#include "clicommand.h"

#include "documentarguments.h"
#include "schemevariants.h"

namespace {

// At least one pair stays below 3:1: the scrollbar may be hard to see.
constexpr int ExitContrastTooLow = 3;

int runCheck(const QStringList &arguments)
{
    const DocumentArguments parsed = parseDocumentArguments(arguments, OptionFlags);
    const SchemeDocument document = parsed.applyTo(readDocumentReporting(parsed.files.scheme));

    const ContrastReport report = checkDocumentContrast(document);
    writeStandardOutput(report.text.toLocal8Bit());
    return report.allMeet ? ExitOk : ExitContrastTooLow;
}

} // namespace

extern const CliCommand checkCommand;
const CliCommand checkCommand = {
    "check",
    "SCHEMA [OPTIONEN]",
    "prüfen, ob Schieber und Pfeil sich genug abheben (Kontrast mindestens 3:1)",
    runCheck,
    {optionFlagsHelp, valueHelp, nullptr},
};
