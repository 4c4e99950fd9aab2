/*
 * Handles the export subcommand. It removes --format first, reads the remaining option and output
 * flags, loads and edits the scheme document, and writes exportText in the chosen form as UTF-8.
 * The help block describes each form.
 */
#include "clicommand.h"

#include "documentarguments.h"
#include "exportform.h"

namespace {

// --format FORM, taken out before the other flags are read; css when it is
// not given.
ExportForm takeFormat(QStringList &arguments)
{
    // Css applies when --format is absent, and a repeated --format leaves the last one.
    ExportForm form = ExportForm::Css;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        // Stops at "--", so a scheme file named --format after it is not treated as a flag.
        if (arguments.at(i) == u"--")
            break;
        // Refused here because the OutputFlags passed below would otherwise accept --css.
        if (arguments.at(i) == u"--css")
            throw CliUsageError(QStringLiteral("export nimmt --format css statt --css"));
        if (arguments.at(i) != u"--format")
            continue;
        if (i + 1 == arguments.size())
            throw CliUsageError(QStringLiteral("Nach --format fehlt der Wert"));
        const QString text = arguments.at(i + 1);
        const std::optional<ExportForm> parsed = parseExportForm(text);
        if (!parsed)
            throw CliUsageError(
                QStringLiteral("--format nimmt %1, nicht \"%2\"").arg(exportFormChoices(), text));
        form = *parsed;
        // Removes the flag and its value, then steps back so the argument that moved into this
        // slot is examined next.
        arguments.remove(i, 2);
        --i;
    }
    return form;
}

int runExport(const QStringList &given)
{
    QStringList arguments = given;
    const ExportForm form = takeFormat(arguments);
    // Only "-o" and positional arguments may remain, because --format and --css were handled
    // above.
    const DocumentArguments parsed = parseDocumentArguments(arguments, OptionFlags | OutputFlags);
    const SchemeDocument document = parsed.applyTo(readDocumentReporting(parsed.files.scheme));
    // Every form is UTF-8: a scope or selector may hold any character.
    writePage(exportText(form, document, parsed.files.scheme), parsed.files.output, PageEncoding::Utf8);
    return ExitOk;
}

} // namespace

extern const char exportFormsHelp[];
const char exportFormsHelp[] =
    "  --format css|vars|scss|tailwind|tokens\n"
    "                           die Form, ohne --format css:\n"
    "    css                    die Regeln für heutige Browser, wie modern --css\n"
    "    vars                   dieselben mit den Farben als CSS-Variablen\n"
    "                           (--vars PRÄFIX, ohne eigenen Präfix --kolbrin-...)\n"
    "    scss                   ein Sass-Mixin scrollbar-NAME mit Farben und Größen\n"
    "                           als Parametern und sein @include für den Bereich\n"
    "    tailwind               ein @utility scrollbar-NAME für Tailwind CSS 4,\n"
    "                           dazu @custom-variant dark beim Dunkel-Selektor\n"
    "    tokens                 Design-Tokens als JSON, die import zurückliest\n"
    "  -o DATEI                 als DATEI speichern statt auf die Standardausgabe\n"
    "  NAME ist der Name der Schemadatei ohne .kwm, klein, ohne Umlaute.\n";

extern const CliCommand exportCommand;
const CliCommand exportCommand = {
    "export",
    "SCHEMA --format FORM [-o DATEI]",
    "die Regeln in einer Form für eigene Werkzeuge ausgeben oder als DATEI speichern",
    runExport,
    {exportFormsHelp, optionFlagsHelp, valueHelp},
};
