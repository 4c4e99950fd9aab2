/*
 * Turns old scrollbar colours in pages into rules for today's browsers. The parser requires
 * exactly one of -o or --in-place. jobsFor expands each named folder into its pages and pairs
 * every page with its target: an empty target means in place. runModernize handles the jobs one by
 * one; a page that fails is reported and the rest continue. The exit status shows whether any page
 * failed.
 */
#include "clicommand.h"

#include "filename.h"
#include "kolbrinerrors.h"
#include "oldpagefile.h"

#include <QFileInfo>
#include <QSet>

namespace {

struct ModernizeArguments {
    QStringList pages; // as named: pages and folders
    QString output;
    bool inPlace = false;
};

ModernizeArguments parseModernizeArguments(const QStringList &arguments)
{
    ModernizeArguments parsed;
    // haveOutput, not an empty output, marks a given -o, since -o followed by an empty value is
    // rejected.
    bool haveOutput = false;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (!optionsEnded && argument == u"--") {
            optionsEnded = true;
        } else if (!optionsEnded && argument == u"-o") {
            if (haveOutput)
                throw CliUsageError(QStringLiteral("-o ist doppelt angegeben"));
            if (i + 1 == arguments.size() || arguments.at(i + 1).isEmpty())
                throw CliUsageError(QStringLiteral("Nach -o fehlt der Name der Seite oder des Ordners"));
            parsed.output = arguments.at(++i);
            haveOutput = true;
        } else if (!optionsEnded && argument == u"--in-place") {
            parsed.inPlace = true;
        } else if (!optionsEnded && argument.startsWith(u'-') && argument.size() > 1) {
            throw CliUsageError(QStringLiteral("Unbekannte Option \"%1\"").arg(argument));
        } else if (argument.isEmpty()) {
            throw CliUsageError(QStringLiteral("Der Name einer Seite ist leer"));
        } else {
            parsed.pages << argument;
        }
    }
    if (parsed.pages.isEmpty())
        throw CliUsageError(QStringLiteral("Die Seite fehlt"));
    if (haveOutput && parsed.inPlace)
        throw CliUsageError(QStringLiteral("-o und --in-place schließen einander aus"));
    if (!haveOutput && !parsed.inPlace)
        throw CliUsageError(QStringLiteral("Es fehlt -o AUSGABE oder --in-place"));
    return parsed;
}

QString shown(const QString &name)
{
    return escapeControlCharacters(name);
}

// Each page with where it goes: itself (empty) or a file.
struct Job {
    QString page;
    QString output;
};

QList<Job> jobsFor(const ModernizeArguments &parsed)
{
    QStringList pages;
    bool anyFolder = false;
    for (const QString &named : parsed.pages) {
        if (QFileInfo(named).isDir()) {
            anyFolder = true;
            const QStringList found = pagesInFolder(named);
            // A folder without pages only earns a warning; the other names are still processed.
            if (found.isEmpty())
                writeStandardError(QStringLiteral("kolbrin-cli: %1: keine Seite (*.html, *.htm) im Ordner\n")
                                       .arg(shown(named)));
            pages += found;
        } else {
            pages << named;
        }
    }
    QList<Job> jobs;
    if (parsed.inPlace) {
        for (const QString &page : pages)
            jobs << Job{page, QString()};
        return jobs;
    }
    // One page named as such goes to the file OUT, unless OUT is a folder;
    // several pages or a folder go into the folder OUT, each by its name.
    const bool intoFolder = anyFolder || parsed.pages.size() > 1 || QFileInfo(parsed.output).isDir();
    if (!intoFolder) {
        // -o naming the page itself is --in-place: nothing to do, nothing written.
        const QFileInfo page(pages.front()), output(parsed.output);
        // Both files must exist for canonicalFilePath to mean anything; a match leaves the target
        // empty, so the page is handled as in place.
        const bool itself = page.exists() && output.exists() && page.canonicalFilePath() == output.canonicalFilePath();
        jobs << Job{pages.front(), itself ? QString() : parsed.output};
        return jobs;
    }
    // The target folder is not created, so a missing one stops the run before any page is touched.
    if (!QFileInfo(parsed.output).isDir())
        throw KolbrinError(QStringLiteral("Den Ordner \"%1\" für die Seiten gibt es nicht").arg(shown(parsed.output)));
    QSet<QString> names;
    // Adding a slash only when it is missing avoids "out//a.html".
    const QString folder = parsed.output.endsWith(u'/') ? parsed.output : parsed.output + u'/';
    for (const QString &page : pages) {
        const QString name = QFileInfo(page).fileName();
        // Two pages with the same file name from different folders would overwrite each other in
        // the target. All jobs are built before any is run, so this error stops the run before
        // anything is written.
        if (names.contains(name))
            throw KolbrinError(QStringLiteral("Zwei Seiten heißen \"%1\"; in \"%2\" fände nur eine Platz")
                                   .arg(shown(name), shown(parsed.output)));
        names.insert(name);
        jobs << Job{page, folder + name};
    }
    return jobs;
}

int runModernize(const QStringList &arguments)
{
    const ModernizeArguments parsed = parseModernizeArguments(arguments);
    const QList<Job> jobs = jobsFor(parsed);
    // Every page is tried; one that fails does not stop the others.
    bool failed = false;
    QString report;
    for (const Job &job : jobs) {
        try {
            // The wait notice names the file actually written: the page itself when in place,
            // otherwise its target.
            const ModernizedPage page = modernizePageFile(job.page, job.output, saveWaitNotice(job.output.isEmpty() ? job.page : job.output));
            // page.error is a failure this page reports without throwing; it gets the same prefix
            // and counts as failed, just like a thrown KolbrinError below.
            if (!page.error.isEmpty()) {
                writeStandardError(QStringLiteral("kolbrin-cli: %1: %2.\n").arg(shown(job.page), page.error));
                failed = true;
                continue;
            }
            for (const QString &note : page.notes)
                writeStandardError(QStringLiteral("kolbrin-cli: %1: %2\n").arg(shown(job.page), shown(note)));
            // Only pages that succeed get a summary line, and it goes to standard output so a
            // script can collect the results apart from the messages.
            writeStandardOutput((shown(job.page) + QStringLiteral(": ") + shown(modernizeSummary(page)) + u'\n')
                                    .toLocal8Bit());
        } catch (const KolbrinError &error) {
            writeStandardError(QStringLiteral("kolbrin-cli: ") + shown(error.message()) + QStringLiteral(".\n"));
            failed = true;
        }
    }
    return failed ? ExitError : ExitOk;
}

} // namespace

extern const CliCommand modernizeCommand;
const CliCommand modernizeCommand = {
    "modernize",
    "SEITE... [-o AUSGABE] [--in-place]",
    "die alten Farben der Bildlaufleiste einer Seite durch die Regeln für heutige Browser ersetzen",
    runModernize,
    {"  -o AUSGABE               die Seite als AUSGABE speichern, bei mehreren oder einem Ordner in den Ordner AUSGABE\n"
     "  --in-place               jede Seite an ihrem Platz \u00E4ndern (eine ohne alte Farben bleibt unber\u00FChrt)\n",
     "  Genau eins von beiden. SEITE ist eine Seite oder ein Ordner, dessen .html- und\n"
     "  .htm-Dateien (ohne Unterordner) modernisiert werden.\n",
     nullptr},
};
