#include "clicommand.h"

#include "schemevalue.h"

namespace {

int runShow(const QStringList &arguments)
{
    const SchemeArguments parsed = parseSchemeArguments(arguments, false);
    const TColorScheme scheme = readExistingScheme(parsed.scheme);
    QByteArray text;
    for (TColorRole role : allColorRoles) {
        text += QByteArrayView(colorRoleName(role).data(), colorRoleName(role).size());
        text += '=';
        text += schemeValueText(scheme[role]);
        text += ' ';
        text += ColorToHtml(scheme[role]).toLatin1();
        text += '\n';
    }
    writeStandardOutput(text);
    return ExitOk;
}

} // namespace

extern const CliCommand showCommand;
const CliCommand showCommand = {
    "show",
    "SCHEMA",
    "die acht Farben von SCHEMA zeigen, als Wert und als #RRGGBB",
    runShow,
};
