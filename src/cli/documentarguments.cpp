#include "documentarguments.h"

#include "filename.h"
#include "schemefile.h"
#include "schemevalue.h"

namespace {

struct ColourFlag {
    const char *flag;
    TColorRole role;
};

constexpr ColourFlag colourFlags[] = {
    {"--arrow", TColorRole::Arrow},           {"--track", TColorRole::Scrollbar},
    {"--3dlight", TColorRole::DLight},        {"--highlight", TColorRole::Highlight},
    {"--darkshadow", TColorRole::Darkshadow}, {"--shadow", TColorRole::Shadow},
    {"--face", TColorRole::Face},             {"--background", TColorRole::Background},
};

[[noreturn]] void badValue(const QString &flag, const QString &value, const char *accepts)
{
    throw CliUsageError(QStringLiteral("%1 nimmt %2, nicht \"%3\"").arg(flag, QString::fromUtf8(accepts), value));
}

TColor colourValue(const QString &flag, const QString &value)
{
    TColor color = 0;
    if (!parseHtmlColor(value, &color))
        badValue(flag, value, "eine Farbe als #RRGGBB oder #RGB");
    return color;
}

// As the scheme file's Hover and Active keys read it, so that what `show`
// prints for them can be given back.
ColorChoice choiceValue(const QString &flag, const QString &value)
{
    ColorChoice choice;
    if (!parseColorChoice(value, &choice))
        badValue(flag, value, "auto oder eine Farbe als #RRGGBB oder #RGB");
    return choice;
}

int pixelValue(const QString &flag, const QString &value, int low, int high)
{
    bool ok = false;
    const int n = value.toInt(&ok, 10);
    if (!ok || n < low || n > high || value.startsWith(u'+') || value.trimmed() != value)
        throw CliUsageError(QStringLiteral("%1 nimmt eine ganze Zahl von %2 bis %3 (Pixel), nicht \"%4\"")
                                .arg(flag)
                                .arg(low)
                                .arg(high)
                                .arg(value));
    return n;
}

} // namespace

// A command's help puts several of these blocks together, so every block's
// texts start in the one column 28.
const char optionFlagsHelp[] =
    "  --look classic|flat      klassisch mit Kanten und Pfeilen oder flach ohne Pfeile\n"
    "  --width PX               Breite der Leiste, 2 bis 64 Pixel (Firefox: unter 12 schmal)\n"
    "  --radius PX              Rundung des Schiebers, 0 bis zur halben Breite\n"
    "  --gap PX                 Abstand des Schiebers vom Rand der Leiste (flach)\n"
    "  --hover FARBE|auto       Farbe des Schiebers unter dem Zeiger\n"
    "  --active FARBE|auto      Farbe des Schiebers beim Ziehen\n"
    "  --dark none|auto|SCHEMA  dunkle Variante: keine, abgeleitet oder aus SCHEMA\n";
const char colourFlagsHelp[] =
    "  --arrow, --track, --3dlight, --highlight, --darkshadow, --shadow, --face,\n"
    "  --background FARBE       eine der acht Farben setzen\n";
const char outputFlagsHelp[] =
    "  -o SEITE                 die Seite als SEITE speichern\n"
    "  --css                    nur die Regeln, ohne die HTML-Seite\n";
const char valueHelp[] = "  FARBE ist #RRGGBB oder #RGB, nach --hover und --active auch die Zahl, die\n"
                         "  show dazu zeigt; PX ist eine ganze Zahl.\n";

DocumentArguments parseDocumentArguments(const QStringList &arguments, int flags)
{
    DocumentArguments parsed;
    QStringList rest; // SCHEMA, -o SEITE and "--" for parseSchemeArguments
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (optionsEnded || argument == u"--") {
            optionsEnded = true;
            rest << argument;
            continue;
        }
        if ((flags & OutputFlags) && argument == u"--css") {
            parsed.cssOnly = true;
            continue;
        }
        const auto value = [&]() -> QString {
            if (i + 1 == arguments.size())
                throw CliUsageError(QStringLiteral("Nach %1 fehlt der Wert").arg(argument));
            return arguments.at(++i);
        };
        const ColourFlag *colour = nullptr;
        for (const ColourFlag &candidate : colourFlags) {
            if (argument == QLatin1StringView(candidate.flag))
                colour = &candidate;
        }
        if ((flags & ColourFlags) && colour) {
            const TColor color = colourValue(argument, value());
            const TColorRole role = colour->role;
            parsed.edits << [=](SchemeDocument &d) { d.colors[role] = color; };
        } else if ((flags & OptionFlags) && argument == u"--look") {
            const QString text = value();
            const std::optional<SchemeLook> look = parseLook(text);
            if (!look)
                badValue(argument, text, "classic oder flat");
            parsed.edits << [=](SchemeDocument &d) { d.options.look = *look; };
        } else if ((flags & OptionFlags) && argument == u"--width") {
            const int width = pixelValue(argument, value(), minimumBarWidth, maximumBarWidth);
            parsed.edits << [=](SchemeDocument &d) { d.options.width = width; };
        } else if ((flags & OptionFlags) && argument == u"--radius") {
            const int radius = pixelValue(argument, value(), 0, maximumRadius(maximumBarWidth));
            parsed.edits << [=](SchemeDocument &d) { d.options.radius = radius; };
        } else if ((flags & OptionFlags) && argument == u"--gap") {
            const int gap = pixelValue(argument, value(), 0, maximumGap(maximumBarWidth));
            parsed.edits << [=](SchemeDocument &d) { d.options.gap = gap; };
        } else if ((flags & OptionFlags) && argument == u"--hover") {
            const ColorChoice hover = choiceValue(argument, value());
            parsed.edits << [=](SchemeDocument &d) { d.options.hover = hover; };
        } else if ((flags & OptionFlags) && argument == u"--active") {
            const ColorChoice active = choiceValue(argument, value());
            parsed.edits << [=](SchemeDocument &d) { d.options.active = active; };
        } else if ((flags & OptionFlags) && argument == u"--dark") {
            const QString text = value();
            if (text.isEmpty())
                badValue(argument, text, "none, auto oder eine Schemadatei");
            DarkVariant dark;
            if (text == u"none") {
                dark.kind = DarkVariant::None;
            } else if (text == u"auto") {
                dark.kind = DarkVariant::Automatic;
            } else {
                // Read now, so that a wrong file fails before anything is
                // written; a dark file of its own would be ignored.
                dark.kind = DarkVariant::FromFile;
                dark.fileName = text;
                // Its warnings as show gives them for the same file.
                const SchemeRead read = LoadSchemeDocument(text);
                writeReadWarnings(text, read.warnings);
                dark.colors = read.document.colors;
            }
            parsed.edits << [=](SchemeDocument &d) { d.options.dark = dark; };
        } else {
            rest << argument;
            continue;
        }
        parsed.flagsGiven << argument;
    }
    parsed.files = parseSchemeArguments(rest, flags & OutputFlags);
    return parsed;
}

SchemeDocument DocumentArguments::applyTo(SchemeDocument document) const
{
    for (const auto &edit : edits)
        edit(document);
    const SchemeOptions &o = document.options;
    // Radius and gap are measured against the width; a file's own may no
    // longer fit a width given here.
    const auto flag = [&](const char *own) {
        return flagsGiven.contains(QLatin1StringView(own)) ? QString::fromLatin1(own) : QStringLiteral("--width");
    };
    if (o.radius > maximumRadius(o.width))
        throw CliUsageError(QStringLiteral("%1: Die Rundung (%2) darf bei einer Breite von %3 Pixeln höchstens %4 "
                                           "Pixel betragen")
                                .arg(flag("--radius"))
                                .arg(o.radius)
                                .arg(o.width)
                                .arg(maximumRadius(o.width)));
    if (o.gap > maximumGap(o.width))
        throw CliUsageError(QStringLiteral("%1: Der Abstand (%2) darf bei einer Breite von %3 Pixeln höchstens %4 "
                                           "Pixel betragen")
                                .arg(flag("--gap"))
                                .arg(o.gap)
                                .arg(o.width)
                                .arg(maximumGap(o.width)));
    return document;
}

SchemeDocument readDocumentReporting(const QString &fileName)
{
    const SchemeRead read = fileName == u"-" ? LoadSchemeDocumentFromStandardInput() : LoadSchemeDocument(fileName);
    writeReadWarnings(fileName, read.warnings);
    return read.document;
}
