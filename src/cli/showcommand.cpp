#include "clicommand.h"

#include "filename.h"
#include "safesave.h"
#include "schemevalue.h"

#include <cstdio>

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

    // A save killed while it wrote the file in place may have left it
    // mixed; the copy of its old content is where the user gets it back.
    if (parsed.scheme != u"-") {
        for (const QByteArray &copy : backupCopies(parsed.scheme)) {
            const QByteArray note = (QStringLiteral("kolbrin-cli: Hinweis: Ein abgebrochenes Speichern hat eine "
                                                    "Kopie des alten Inhalts hinterlassen: ")
                                     + escapeControlCharacters(shownFileName(copy)) + u'\n')
                                        .toLocal8Bit();
            std::fwrite(note.constData(), 1, size_t(note.size()), stderr);
        }
    }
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
