/*
 * Reads the flags shared by the document commands into DocumentArguments and passes whatever is
 * left to parseSchemeArguments. Each flag's value is checked the moment it is read and then stored
 * as an edit closure that captures the checked value. applyTo later runs those closures in order
 * on the loaded document, then checks the ranges that depend on more than one option. The value
 * helpers all throw CliUsageError with a message naming the flag, what it accepts and the value
 * given. The help blocks and readDocumentReporting, which loads a document from a file or standard
 * input, complete the set.
 */
#include "documentarguments.h"

#include "filename.h"
#include "schemefile.h"
#include "schemevalue.h"
#include "selectorlist.h"

namespace {

// Pairs a flag's spelling with the colour role it sets.
struct ColourFlag {
    const char *flag;
    TColorRole role;
};

// The eight colour flags, searched linearly for each argument.
constexpr ColourFlag colourFlags[] = {
    {"--arrow", TColorRole::Arrow},           {"--track", TColorRole::Scrollbar},
    {"--3dlight", TColorRole::DLight},        {"--highlight", TColorRole::Highlight},
    {"--darkshadow", TColorRole::Darkshadow}, {"--shadow", TColorRole::Shadow},
    {"--face", TColorRole::Face},             {"--background", TColorRole::Background},
};

// Always throws. Callers such as wordValue dereference their result right after it, relying on it
// never returning.
[[noreturn]] void badValue(const QString &flag, const QString &value, const char *accepts)
{
    throw CliUsageError(QStringLiteral("%1 nimmt %2, nicht \"%3\"").arg(flag, QString::fromUtf8(accepts), value));
}

TColor colourValue(const QString &flag, const QString &value)
{
    // Zero is returned only if parseHtmlColor accepts the text and fills it in.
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

// `otherwise` leads the message for a flag that takes a word too ("auto oder ").
int pixelValue(const QString &flag, const QString &value, int low, int high, const char *otherwise = "")
{
    // Accepts a value only if it is a base-10 integer within low to high, has no leading plus sign
    // and has no surrounding whitespace. With low 2 and high 64, "12" gives 12, while "+12", " 12"
    // and "70" all throw.
    bool ok = false;
    const int n = value.toInt(&ok, 10);
    if (!ok || n < low || n > high || value.startsWith(u'+') || value.trimmed() != value)
        throw CliUsageError(QStringLiteral("%1 nimmt %2eine ganze Zahl von %3 bis %4 (Pixel), nicht \"%5\"")
                                .arg(flag, QString::fromUtf8(otherwise))
                                .arg(low)
                                .arg(high)
                                .arg(value));
    return n;
}

// A text the author types: refused when the selector reader or the prefix
// rule finds fault with it, or when the scheme file could not hold it.
QString typedValue(const QString &flag, const QString &value, const char *accepts, const QString &fault,
                   QString SchemeOptions::*member)
{
    // Puts the value into an otherwise default SchemeOptions through the member pointer, so the
    // scheme file's text rule can judge it alone.
    SchemeOptions probe;
    probe.*member = value;
    QString problem = optionTextFault(probe);
    // A fault from optionTextFault takes precedence over the caller's fault, and either one
    // refuses the value.
    if (problem.isEmpty())
        problem = fault;
    if (!problem.isEmpty())
        throw CliUsageError(QStringLiteral("%1 nimmt %2, nicht \"%3\": %4")
                                .arg(flag, QString::fromUtf8(accepts), shownValue(value), problem));
    return value;
}

QString selectorValue(const QString &flag, const QString &value, const char *accepts, const char *what,
                      QString SchemeOptions::*member)
{
    // readSelectorList runs before typedValue, so both checks are made, and what names the field
    // in the reader's message.
    return typedValue(flag, value, accepts, readSelectorList(value, QString::fromUtf8(what)).fault, member);
}

// One of the words of an option's table (schemedocument.h).
template<typename Value>
Value wordValue(const QString &flag, const QString &value, std::optional<Value> (*parse)(QStringView),
                const char *accepts)
{
    // parse is one of the option tables' readers, which returns no value for an unknown word.
    const std::optional<Value> parsed = parse(value);
    if (!parsed)
        badValue(flag, value, accepts);
    return *parsed;
}

} // namespace

// A command's help puts several of these blocks together, so every block's
// texts start in the one column 28; a flag with a longer value has its text
// on the next line, in that column.
const char optionFlagsHelp[] =
    "  --look classic|flat      klassisch mit Kanten und Pfeilen oder flach ohne Pfeile\n"
    "  --width PX               Breite der Leiste, 2 bis 64 Pixel (Firefox: unter 12 schmal)\n"
    "  --radius PX              Rundung des Schiebers, 0 bis zur halben Breite\n"
    "  --gap PX                 Abstand des Schiebers vom Rand der Leiste (flach)\n"
    "  --hover FARBE|auto       Farbe des Schiebers unter dem Zeiger\n"
    "  --active FARBE|auto      Farbe des Schiebers beim Ziehen\n"
    "  --dark none|auto|SCHEMA  dunkle Variante: keine, abgeleitet oder aus SCHEMA\n"
    "  --scope page|SELEKTOR    ganze Seite oder nur die Elemente der Selektorliste\n"
    "  --height PX|auto         Höhe der waagerechten Leiste, 2 bis 64 Pixel (auto: Breite)\n"
    "  --dark-switch media|selector|both\n"
    "                           dunkel nach System, Selektor oder beidem\n"
    "  --dark-selector SELEKTOR\n"
    "                           Selektor an der Wurzel für dunkel ([data-theme=\"dark\"])\n"
    "  --light-selector SELEKTOR\n"
    "                           an der Wurzel für hell bei both ([data-theme=\"light\"])\n"
    "  --vars none|PRÄFIX       Farben als Variablen --PRÄFIX-thumb, --PRÄFIX-track, ...\n"
    "  --more-contrast none|auto\n"
    "                           bei prefers-contrast: more Schieber mit mindestens 4,5:1\n"
    "  --gutter auto|stable|both-edges\n"
    "                           Platz für die Leiste freihalten (scrollbar-gutter)\n";
// Lists the eight flags of colourFlags together, since they all take a FARBE.
const char colourFlagsHelp[] =
    "  --arrow, --track, --3dlight, --highlight, --darkshadow, --shadow, --face,\n"
    "  --background FARBE       eine der acht Farben setzen\n";
const char outputFlagsHelp[] =
    "  -o SEITE                 die Seite als SEITE speichern\n"
    "  --css                    nur die Regeln, ohne die HTML-Seite\n";
const char valueHelp[] = "  FARBE ist #RRGGBB oder #RGB, nach --hover und --active auch die Zahl, die\n"
                         "  show dazu zeigt; PX ist eine ganze Zahl; SELEKTOR eine Selektorliste wie\n"
                         "  \".seitenleiste\" oder \"pre, .log\", ohne Pseudo-Elemente.\n";

DocumentArguments parseDocumentArguments(const QStringList &arguments, int flags)
{
    DocumentArguments parsed;
    // Whatever is not consumed here (positional arguments, -o and its value, unknown flags) is
    // judged by parseOneArgument.
    QStringList rest; // SCHEMA, -o SEITE and "--" for parseSchemeArguments
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (optionsEnded || argument == u"--") {
            // "--" itself is passed on too, so parseOneArgument also treats what follows as
            // positional.
            optionsEnded = true;
            rest << argument;
            continue;
        }
        // Without OutputFlags, "--css" goes to rest and is refused there as an unknown option. The
        // same happens to "--quiet" without QuietFlag.
        if ((flags & OutputFlags) && argument == u"--css") {
            parsed.cssOnly = true;
            continue;
        }
        if ((flags & QuietFlag) && argument == u"--quiet") {
            parsed.quiet = true;
            continue;
        }
        // Takes the next argument as the value even if it is empty or starts with "-", and
        // advances i past it. The value checkers decide whether it is acceptable.
        const auto value = [&]() -> QString {
            if (i + 1 == arguments.size())
                throw CliUsageError(QStringLiteral("Nach %1 fehlt der Wert").arg(argument));
            return arguments.at(++i);
        };
        // The lookup runs whatever the flags. A colour flag without ColourFlags ends up in rest
        // and is refused there.
        const ColourFlag *colour = nullptr;
        for (const ColourFlag &candidate : colourFlags) {
            if (argument == QLatin1StringView(candidate.flag))
                colour = &candidate;
        }
        if ((flags & ColourFlags) && colour) {
            const TColor color = colourValue(argument, value());
            const TColorRole role = colour->role;
            // The role and colour are copied into the closure, because it runs later in applyTo. A
            // flag given twice adds two edits, and the later one wins.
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
            // "none" and "auto" match only in lower case, unlike --scope, --height and --vars.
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
                // Only the colours of the dark file are kept.
                dark.colors = read.document.colors;
            }
            parsed.edits << [=](SchemeDocument &d) { d.options.dark = dark; };
        } else if ((flags & OptionFlags) && argument == u"--scope") {
            const QString text = value();
            // The words in any letter case, as the scheme file reads them.
            const QString scope = text.compare(u"page", Qt::CaseInsensitive) == 0
                ? QString()
                : selectorValue(argument, text, "page oder eine Selektorliste", "Der Bereich", &SchemeOptions::scope);
            parsed.edits << [=](SchemeDocument &d) { d.options.scope = scope; };
        } else if ((flags & OptionFlags) && argument == u"--height") {
            const QString text = value();
            // Left empty for "auto", which the help describes as following the width.
            std::optional<int> height;
            if (text.compare(u"auto", Qt::CaseInsensitive) != 0)
                height = pixelValue(argument, text, minimumBarWidth, maximumBarWidth, "auto oder ");
            parsed.edits << [=](SchemeDocument &d) { d.options.height = height; };
        } else if ((flags & OptionFlags) && argument == u"--dark-switch") {
            const DarkSwitch darkSwitch =
                wordValue(argument, value(), parseDarkSwitch, "media, selector oder both");
            parsed.edits << [=](SchemeDocument &d) { d.options.darkSwitch = darkSwitch; };
        } else if ((flags & OptionFlags) && argument == u"--dark-selector") {
            const QString selector = selectorValue(argument, value(), "eine Selektorliste", "Der Dunkel-Selektor",
                                                   &SchemeOptions::darkSelector);
            parsed.edits << [=](SchemeDocument &d) { d.options.darkSelector = selector; };
        } else if ((flags & OptionFlags) && argument == u"--light-selector") {
            const QString selector = selectorValue(argument, value(), "eine Selektorliste", "Der Hell-Selektor",
                                                   &SchemeOptions::lightSelector);
            parsed.edits << [=](SchemeDocument &d) { d.options.lightSelector = selector; };
        } else if ((flags & OptionFlags) && argument == u"--vars") {
            const QString text = value();
            // An empty vars means no custom properties. customPropertyPrefixFault is evaluated
            // before typedValue runs.
            const QString vars = text.compare(u"none", Qt::CaseInsensitive) == 0 ? QString()
                                                 : typedValue(argument, text, "none oder einen Namen wie scrollbar",
                                                              customPropertyPrefixFault(text), &SchemeOptions::vars);
            parsed.edits << [=](SchemeDocument &d) { d.options.vars = vars; };
        } else if ((flags & OptionFlags) && argument == u"--more-contrast") {
            const MoreContrast more = wordValue(argument, value(), parseMoreContrast, "none oder auto");
            parsed.edits << [=](SchemeDocument &d) { d.options.moreContrast = more; };
        } else if ((flags & OptionFlags) && argument == u"--gutter") {
            const ScrollbarGutter gutter = wordValue(argument, value(), parseGutter, "auto, stable oder both-edges");
            parsed.edits << [=](SchemeDocument &d) { d.options.gutter = gutter; };
        } else {
            rest << argument;
            continue;
        }
        // Records only the flags that added an edit, so --css and --quiet never appear here.
        parsed.flagsGiven << argument;
    }
    // The flag bit turns into the boolean that decides whether -o is accepted.
    parsed.files = parseSchemeArguments(rest, flags & OutputFlags);
    return parsed;
}

SchemeDocument DocumentArguments::applyTo(SchemeDocument document) const
{
    // Edits run in the order given, so "--width 10 --width 20" leaves 20.
    for (const auto &edit : edits)
        edit(document);
    const SchemeOptions &o = document.options;
    // Radius and gap are measured against the width; a file's own may no
    // longer fit a width given here.
    const auto flag = [&](const char *own) {
        // Blames the radius or gap flag when it was given. Otherwise the value came from the file,
        // so the message names --width, which made it too large. For example, with a file radius
        // of 8 and only --width given, an error starts with "--width".
        return flagsGiven.contains(QLatin1StringView(own)) ? QString::fromLatin1(own) : QStringLiteral("--width");
    };
    // The radius and gap flags were checked only against the widest bar when read, so the actual
    // width is checked here.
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
    // Every flag's value was checked as it was read, and the file's as it
    // was loaded; what is left are the options as a whole.
    if (const QString fault = optionsFault(o); !fault.isEmpty())
        throw CliUsageError(fault);
    return document;
}

SchemeDocument readDocumentReporting(const QString &fileName)
{
    // "-" reads the document from standard input, and warnings are printed before the document is
    // returned.
    const SchemeRead read = fileName == u"-" ? LoadSchemeDocumentFromStandardInput() : LoadSchemeDocument(fileName);
    writeReadWarnings(fileName, read.warnings);
    return read.document;
}
