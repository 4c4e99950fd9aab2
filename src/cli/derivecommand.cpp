#include "clicommand.h"

#include "derive.h"

namespace {

// #RRGGBB or #RGB, as a web author writes a brand colour; nothing else, so
// that a typo never derives a scheme from a colour nobody meant.
TColor parseFace(const QString &text)
{
    TColor face = 0;
    if (!parseHtmlColor(text, &face))
        throw CliUsageError(QStringLiteral("Die Farbe \"%1\" ist ungültig; erwartet wird #RRGGBB oder #RGB, "
                                           "zum Beispiel #3366CC")
                                .arg(text));
    return face;
}

int runDerive(const QStringList &arguments)
{
    const OneArgument parsed = parseSourceArguments(arguments, QStringLiteral("Die Farbe fehlt"));
    writeSchemeOutput(deriveScheme(parseFace(parsed.argument)), parsed.output);
    return ExitOk;
}

} // namespace

extern const CliCommand deriveCommand;
const CliCommand deriveCommand = {
    "derive",
    "FARBE [-o SCHEMA]",
    "ein ganzes Schema aus einer Farbe (#RRGGBB) für die Fläche ableiten",
    runDerive,
};
