#include "clicommand.h"

#include "documentarguments.h"
#include "filename.h"
#include "safesave.h"
#include "schemevalue.h"
#include "schemevariants.h"


namespace {

QByteArray colourLine(const QByteArray &key, TColor color)
{
    return key + '=' + schemeValueText(color) + ' ' + ColorToHtml(color).toLatin1() + '\n';
}

QByteArray roleKey(TColorRole role)
{
    return QByteArray(colorRoleName(role).data(), colorRoleName(role).size());
}

QByteArray choiceLine(const QByteArray &key, const ColorChoice &choice)
{
    return choice.automatic ? key + "=auto\n" : colourLine(key, choice.color);
}

QByteArray word(QLatin1StringView name)
{
    return QByteArray(name.data(), name.size());
}

int runShow(const QStringList &arguments)
{
    const SchemeArguments parsed = parseSchemeArguments(arguments, false);
    const SchemeDocument document = readDocumentReporting(parsed.scheme);
    const SchemeOptions &o = document.options;
    QByteArray text;
    for (TColorRole role : allColorRoles)
        text += colourLine(roleKey(role), document.colors[role]);
    // The options with the keys of the scheme file, then the dark colours,
    // derived or from their file.
    text += "Look=" + QByteArray(lookName(o.look).data(), lookName(o.look).size()) + '\n';
    text += "Width=" + QByteArray::number(o.width) + '\n';
    text += "Radius=" + QByteArray::number(o.radius) + '\n';
    text += "Gap=" + QByteArray::number(o.gap) + '\n';
    text += choiceLine("Hover", o.hover);
    text += choiceLine("Active", o.active);
    text += "Dark=" + QByteArray(darkKindName(o.dark.kind).data(), darkKindName(o.dark.kind).size()) + '\n';
    if (o.dark.kind == DarkVariant::FromFile)
        text += "DarkFile=" + escapeControlCharacters(o.dark.fileName).toLocal8Bit() + '\n'; // from the file
    // The typed texts as set takes them back; a control character would
    // reach the terminal.
    const auto typed = [](const QString &value) { return escapeControlCharacters(value).toLocal8Bit(); };
    text += "Scope=" + (o.scope.isEmpty() ? QByteArray("page") : typed(o.scope)) + '\n';
    text += "Height=" + (o.height ? QByteArray::number(*o.height) : QByteArray("auto")) + '\n';
    text += "DarkSwitch=" + word(darkSwitchName(o.darkSwitch)) + '\n';
    text += "DarkSelector=" + typed(o.darkSelector) + '\n';
    text += "LightSelector=" + typed(o.lightSelector) + '\n';
    text += "Vars=" + (o.vars.isEmpty() ? QByteArray("none") : typed(o.vars)) + '\n';
    text += "MoreContrast=" + word(moreContrastName(o.moreContrast)) + '\n';
    text += "Gutter=" + word(gutterName(o.gutter)) + '\n';
    if (const std::optional<TColorScheme> dark = darkColors(document)) {
        for (TColorRole role : allColorRoles)
            text += colourLine("Dark." + roleKey(role), (*dark)[role]);
    }
    writeStandardOutput(text);

    // A save killed while it wrote the file in place may have left it
    // mixed; the copy of its old content is where the user gets it back.
    if (parsed.scheme != u"-") {
        for (const QByteArray &copy : backupCopies(parsed.scheme))
            writeStandardError(QStringLiteral("kolbrin-cli: Hinweis: Ein abgebrochenes Speichern hat eine "
                                              "Kopie des alten Inhalts hinterlassen: ")
                               + escapeControlCharacters(shownFileName(copy)) + u'\n');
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
