#include "clicommand.h"

#include "derive.h"
#include "schemeoutput.h"

#include <QRegularExpression>

namespace {

// #RRGGBB or #RGB, as a web author writes a brand colour; nothing else, so
// that a typo never derives a scheme from a colour nobody meant.
TColor parseFace(const QString &text)
{
    static const QRegularExpression hex(QStringLiteral("^#([0-9A-Fa-f]{3}|[0-9A-Fa-f]{6})$"));
    if (!hex.match(text).hasMatch())
        throw CliUsageError(QStringLiteral("Die Farbe \"%1\" ist ungültig; erwartet wird #RRGGBB oder #RGB, "
                                           "zum Beispiel #3366CC")
                                .arg(text));
    std::uint32_t rrggbb = text.mid(1).toUInt(nullptr, 16);
    if (text.size() == 4) // each digit doubled: #36C is #3366CC
        rrggbb = ((rrggbb >> 8) & 0xF) * 0x110000 | ((rrggbb >> 4) & 0xF) * 0x1100 | (rrggbb & 0xF) * 0x11;
    return TColor(((rrggbb >> 16) & 0xFF) | (rrggbb & 0xFF00) | ((rrggbb & 0xFF) << 16));
}

int runDerive(const QStringList &arguments)
{
    const SourceArguments parsed = parseSourceArguments(arguments, QStringLiteral("Die Farbe fehlt"));
    writeScheme(deriveScheme(parseFace(parsed.source)), parsed.output);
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
