#include "clicommand.h"

#include "demopage.h"
#include "documentarguments.h"
#include "kolbrinerrors.h"
#include "ownpage.h"
#include "pagefile.h"

#include <QFileInfo>

namespace {

// "--on PAGE" taken out of the arguments before the others are read; the
// page is what the rules go into instead of the demo page.
QString takeOwnPage(QStringList &arguments)
{
    QString page;
    for (qsizetype i = 0; i < arguments.size() && arguments.at(i) != u"--"; ++i) {
        if (arguments.at(i) != u"--on")
            continue;
        if (i + 1 == arguments.size() || arguments.at(i + 1).isEmpty())
            throw CliUsageError(QStringLiteral("Nach --on fehlt die HTML-Seite"));
        if (!page.isNull())
            throw CliUsageError(QStringLiteral("--on ist doppelt angegeben"));
        page = arguments.at(i + 1);
        arguments.remove(i, 2);
        --i;
    }
    return page;
}

// The copy must never take the page's own place.
void refuseOwnPageAsOutput(const QString &page, const QString &output)
{
    const QFileInfo pageInfo(page);
    const QFileInfo outputInfo(output);
    if (outputInfo.exists() && pageInfo.exists() && outputInfo.canonicalFilePath() == pageInfo.canonicalFilePath())
        throw CliUsageError(QStringLiteral("-o nennt die Seite selbst; die Kopie mit den Regeln braucht einen "
                                           "anderen Namen, die Seite bleibt, wie sie ist"));
}

int runDemo(const QStringList &given)
{
    QStringList arguments = given;
    const QString ownPage = takeOwnPage(arguments);
    const DocumentArguments parsed = parseDocumentArguments(arguments, OptionFlags | OutputFlags);
    if (!ownPage.isNull() && parsed.cssOnly)
        throw CliUsageError(QStringLiteral("--on und --css schlie\u00DFen einander aus"));
    if (!ownPage.isNull() && !parsed.files.output.isEmpty())
        refuseOwnPageAsOutput(ownPage, parsed.files.output);
    const SchemeDocument document = parsed.applyTo(readDocumentReporting(parsed.files.scheme));
    if (!ownPage.isNull()) {
        // The page's own bytes and encoding, the rules spliced in.
        const QByteArray copy = readOwnPageCopy(ownPage, document);
        if (parsed.files.output.isEmpty())
            writeStandardOutput(copy);
        else
            WritePageBytes(parsed.files.output, copy, saveWaitNotice(parsed.files.output));
        return ExitOk;
    }
    // UTF-8, as the page declares and the window's preview writes it; --css
    // gives the rules of its style element.
    writePage(parsed.cssOnly ? demoStyleRules(document) : BuildDemoPage(document), parsed.files.output,
              PageEncoding::Utf8);
    return ExitOk;
}

const char demoOutputHelp[] =
    "  -o SEITE                 die Seite als SEITE speichern\n"
    "  --css                    nur die Regeln, ohne die HTML-Seite\n"
    "  --on HTML                die Regeln in eine Kopie der eigenen Seite HTML einfügen\n";

} // namespace

extern const CliCommand demoCommand;
const CliCommand demoCommand = {
    "demo",
    "SCHEMA [OPTIONEN] [--css] [--on HTML] [-o SEITE]",
    "eine Vorschauseite für den Browser ausgeben oder als SEITE speichern",
    runDemo,
    {optionFlagsHelp, demoOutputHelp, valueHelp},
};
