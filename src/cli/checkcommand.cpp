#include "clicommand.h"

#include "contrast.h"

namespace {

// At least one pair stays below 3:1: the scrollbar may be hard to see.
constexpr int ExitContrastTooLow = 3;

struct ContrastPair {
    const char *part;       // the part that has to stand out
    TColorRole partRole;
    const char *background; // what it stands on
    TColorRole backgroundRole;
};

// The thumb moves on the track, the arrow is drawn on the button's face.
// Roles are named by the captions of the window's labels.
constexpr ContrastPair pairs[] = {
    {"Schieber (Face %1)", TColorRole::Face, "Leiste (Track %1)", TColorRole::Scrollbar},
    {"Pfeil (Arrow %1)", TColorRole::Arrow, "Fläche (Face %1)", TColorRole::Face},
};

int runCheck(const QStringList &arguments)
{
    const SchemeArguments parsed = parseSchemeArguments(arguments, false);
    const TColorScheme scheme = readExistingScheme(parsed.scheme);

    QString text;
    bool allMeet = true;
    for (const ContrastPair &pair : pairs) {
        const double ratio = contrastRatio(scheme[pair.partRole], scheme[pair.backgroundRole]);
        const bool meets = meetsUiContrast(ratio);
        allMeet = allMeet && meets;
        text += QString::fromUtf8(pair.part).arg(ColorToHtml(scheme[pair.partRole])) + QStringLiteral(" gegen ")
            + QString::fromUtf8(pair.background).arg(ColorToHtml(scheme[pair.backgroundRole]))
            + QStringLiteral(": ") + formatContrastRatio(ratio)
            + (meets ? QStringLiteral(", ausreichend (mindestens 3:1)\n")
                     : QStringLiteral(", zu gering (unter 3:1)\n"));
    }
    writeStandardOutput(text.toLocal8Bit());
    return allMeet ? ExitOk : ExitContrastTooLow;
}

} // namespace

extern const CliCommand checkCommand;
const CliCommand checkCommand = {
    "check",
    "SCHEMA",
    "prüfen, ob Schieber und Pfeil sich genug abheben (Kontrast mindestens 3:1)",
    runCheck,
};
