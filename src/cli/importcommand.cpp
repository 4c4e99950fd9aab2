/*
 * Reads the arguments of the import command and takes colours from a web page into a scheme. The
 * parser keeps --list and --scope for itself and passes everything else to parseSourceArguments.
 * runImport then calls importPage with the chosen scope. It either prints the page's scopes, one
 * per line, or writes the reading report to standard error and the imported document to the -o
 * file or to standard output.
 */
#include "clicommand.h"

#include "filename.h"
#include "kolbrinerrors.h"
#include "pageimport.h"
#include "selectorlist.h"


namespace {

const char importFlagsHelp[] =
    "  --list                   die Bereiche mit Farben nennen, einen je Zeile (die ganze Seite zuerst)\n"
    "  --scope page|SELEKTOR    das Schema der ganzen Seite oder das eines Bereichs übernehmen\n"
    "  -o SCHEMA                das Schema als SCHEMA speichern\n";

// scopeGiven records that --scope was named, even as "page", so that a second --scope is rejected
// and --list can refuse it.
struct ImportArguments {
    OneArgument source;
    bool list = false;
    PageScope scope;
    bool scopeGiven = false;
};

// --list and --scope before "--"; the rest as every source command takes it.
// The argument after -o is always the scheme's name.
ImportArguments parseImportArguments(const QStringList &arguments)
{
    ImportArguments parsed;
    QStringList rest;
    bool optionsEnded = false;
    // Each argument goes either into this struct or into rest, which parseSourceArguments reads
    // afterwards.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (optionsEnded) {
            rest << argument;
        } else if (argument == u"--") {
            // The "--" itself also goes to rest, so that parseSourceArguments stops reading
            // options at the same point.
            optionsEnded = true;
            rest << argument;
        } else if (argument == u"-o") {
            // -o and its value pass through untouched, so "-o --list" names a scheme called
            // "--list" and does not turn on listing.
            rest << argument;
            if (i + 1 < arguments.size())
                rest << arguments.at(++i);
        } else if (argument == u"--list") {
            parsed.list = true;
        } else if (argument == u"--scope") {
            if (parsed.scopeGiven)
                throw CliUsageError(QStringLiteral("--scope ist doppelt angegeben"));
            if (i + 1 == arguments.size())
                throw CliUsageError(QStringLiteral("Nach --scope fehlt page oder eine Selektorliste"));
            const QString value = arguments.at(++i);
            parsed.scopeGiven = true;
            if (value == u"page") {
                parsed.scope = PageScope::page();
            } else {
                const SelectorList list = readSelectorList(value, QStringLiteral("Der Bereich"));
                // A value of only spaces can parse as valid yet select nothing; in that case the
                // message says the scope is empty instead of repeating the parser's fault.
                if (!list.isValid() || value.trimmed().isEmpty())
                    throw CliUsageError(QStringLiteral("--scope nimmt page oder eine Selektorliste, nicht \"%1\": %2")
                                            .arg(escapeControlCharacters(value),
                                                 list.isValid() ? QStringLiteral("Der Bereich ist leer.")
                                                                : list.fault));
                parsed.scope = PageScope::of(value);
            }
        } else {
            rest << argument;
        }
    }
    parsed.source = parseSourceArguments(rest, QStringLiteral("Die Seite fehlt"));
    // Listing only names scopes and writes no scheme, so a scope or an output file would have
    // nothing to act on.
    if (parsed.list && (parsed.scopeGiven || !parsed.source.output.isEmpty()))
        throw CliUsageError(QStringLiteral("--list nennt nur die Bereiche und nimmt weder --scope noch -o"));
    return parsed;
}

int runImport(const QStringList &arguments)
{
    const ImportArguments parsed = parseImportArguments(arguments);
    // Listing always reads the whole page, because the scopes are what it reports.
    const PageImport imported = importPage(parsed.source.argument, nullptr, parsed.list ? PageScope::page() : parsed.scope);
    if (parsed.list) {
        if (imported.scopes.isEmpty())
            throw KolbrinError(imported.error.isEmpty() ? QStringLiteral("In \"%1\" steht keine Farbe für die Bildlaufleiste")
                                                              .arg(escapeControlCharacters(parsed.source.argument))
                                                        : imported.error);
        QString lines;
        for (const QString &scope : imported.scopes)
            lines += escapeControlCharacters(scope.isEmpty() ? QStringLiteral("Die ganze Seite") : scope) + u'\n';
        writeStandardOutput(lines.toUtf8());
        return ExitOk;
    }
    if (!imported.ok())
        throw KolbrinError(imported.scopeNeeded ? imported.error + QStringLiteral("; einen davon wählt --scope")
                                                : imported.error);
    // The report first: should writing fail, the user still learns what
    // was read. It quotes the page, whose escapes may hold control
    // characters for the terminal.
    QString report;
    for (const QString &line : imported.report)
        report += escapeControlCharacters(line) + u'\n';
    writeStandardError(report);
    writeSchemeDocument(importedDocument(imported, parsed.source.argument), parsed.source.output);
    return ExitOk;
}

} // namespace

extern const CliCommand importCommand;
const CliCommand importCommand = {
    "import",
    "SEITE [--list] [--scope page|SELEKTOR] [-o SCHEMA]",
    "die Farben der Bildlaufleiste aus einer Webseite (HTML oder CSS) übernehmen",
    runImport,
    {importFlagsHelp},
};
