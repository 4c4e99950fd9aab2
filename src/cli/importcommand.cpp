#include "clicommand.h"

#include "filename.h"
#include "kolbrinerrors.h"
#include "pageimport.h"
#include "tokensimport.h"

namespace {

int runImport(const QStringList &arguments)
{
    const OneArgument parsed = parseSourceArguments(arguments, QStringLiteral("Die Seite fehlt"));
    // Tokens come from export, whole: there is nothing to report.
    if (isTokensFileName(parsed.argument)) {
        const TokensImport tokens = importTokens(parsed.argument);
        if (!tokens.ok())
            throw KolbrinError(tokens.error);
        writeSchemeDocument(tokens.document, parsed.output);
        return ExitOk;
    }
    const PageImport imported = importPage(parsed.argument);
    if (!imported.ok())
        throw KolbrinError(imported.error);
    // The report first: should writing fail, the user still learns what
    // was read. It quotes the page, whose escapes may hold control
    // characters for the terminal.
    QString report;
    for (const QString &line : imported.report)
        report += escapeControlCharacters(line) + u'\n';
    writeStandardError(report);
    writeSchemeDocument(importedDocument(imported, parsed.argument), parsed.output);
    return ExitOk;
}

} // namespace

extern const char importTokensHelp[];
const char importTokensHelp[] =
    "  SEITE.json               Design-Tokens, wie export --format tokens sie schreibt:\n"
    "                           das Schema mit allen Optionen zurück\n";

extern const CliCommand importCommand;
const CliCommand importCommand = {
    "import",
    "SEITE [-o SCHEMA]",
    "die Farben der Bildlaufleiste aus einer Webseite (HTML oder CSS) übernehmen",
    runImport,
    {importTokensHelp},
};
