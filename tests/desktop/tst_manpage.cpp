// The manual pages as man shows them: kolbrin-cli's says what its --help
// says (the usage, each command with its synopsis and summary, each option,
// the notes, each exit status) and has an example of every command and
// flag; kolbrin's and the README name every entry of the context menu; both
// the manual page and the README give every section and key that a save
// writes. Both pages pass man's own warnings and give whatis a name line,
// and the installed .gz files hold the pages with no name or time in their
// header.

#include "menuentries.h"
#include "toolrun.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString manDir = QStringLiteral(KOLBRIN_MAN_DIR);

QString simplified(const QString &text)
{
    return text.simplified();
}

// A page as man shows it: one long line per paragraph, no formatting.
ProcessRun renderPage(const QString &fileName)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("MANWIDTH"), QStringLiteral("1000"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    environment.remove(QStringLiteral("MAN_KEEP_FORMATTING"));
    return runProcess(QStringLiteral("man"),
                      {QStringLiteral("-E"), QStringLiteral("UTF-8"), QStringLiteral("-l"), manDir + u'/' + fileName},
                      {.environment = environment});
}

// The text of a section of a rendered page, from its heading to the next.
QString pageSection(const QString &page, const QString &name)
{
    const qsizetype start = page.indexOf(u'\n' + name + u'\n');
    if (start < 0)
        return {};
    static const QRegularExpression nextHeading(QStringLiteral("\n[A-ZÄÖÜ][A-ZÄÖÜ -]+\n"));
    const QRegularExpressionMatch next = nextHeading.match(page, start + name.size() + 2);
    return page.mid(start, next.hasMatch() ? next.capturedStart() - start : -1);
}

// A part of the README from its heading ("## The scheme file") to the next
// heading of the same or a higher level.
QString readmeSection(const QString &readme, const QString &heading)
{
    const qsizetype start = readme.indexOf(u'\n' + heading + u'\n');
    if (start < 0)
        return {};
    const QString level = heading.section(u' ', 0, 0);
    const QRegularExpression next(QStringLiteral("\n#{1,%1} ").arg(level.size()));
    const QRegularExpressionMatch match = next.match(readme, start + heading.size() + 1);
    return readme.mid(start, match.hasMatch() ? match.capturedStart() - start : -1);
}

// The commands that an example runs, each with the words after its name:
// "kolbrin-cli set a.kwm --look flat \ --width 8 | ..." gives set with
// "a.kwm --look flat --width 8". Lines ending in "\" go on.
QList<std::pair<QString, QStringList>> exampleCalls(const QString &examples)
{
    QString joined = examples;
    joined.replace(QRegularExpression(QStringLiteral("\\\\\n\\s*")), QStringLiteral(" "));
    static const QRegularExpression call(QStringLiteral("(?<![\\w-])kolbrin-cli +([a-z]+)([^|&;<>\n]*)"));
    QList<std::pair<QString, QStringList>> calls;
    for (auto it = call.globalMatch(joined); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        calls.append({match.captured(1), match.captured(2).split(u' ', Qt::SkipEmptyParts)});
    }
    return calls;
}

} // namespace

class TestManPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void synopsisHasEveryUsage();
    void everyCommandWithItsSynopsisAndSummary();
    void everyOptionIsDescribed();
    void notesAndExitStatuses();
    void header();
    void everyCommandAndFlagHasAnExample_data();
    void everyCommandAndFlagHasAnExample();
    void everyContextMenuEntry_data();
    void everyContextMenuEntry();
    void everySchemeFileSectionAndKey_data();
    void everySchemeFileSectionAndKey();
    void defaultSchemeAsNewWritesIt_data();
    void defaultSchemeAsNewWritesIt();
    void manHasNoWarnings_data();
    void manHasNoWarnings();
    void gzipped_data();
    void gzipped();

private:
    QString section(const QString &name) const;

    QString m_help;
    QString m_page; // kolbrin-cli(1) rendered, one long line per paragraph
    QString m_windowPage; // kolbrin(1) rendered the same way
    QString m_readme;
    // Each command of the help with the options of its synopsis ("-o",
    // "--css") and each flag its own help lists, with the commands that take it.
    QMap<QString, QStringList> m_synopsisOptions;
    QMap<QString, QStringList> m_flagCommands;
    // A scheme file with every option away from its default and a dark
    // variant from a file, as kolbrin-cli set writes it: its sections in
    // order, each with its keys.
    QList<std::pair<QString, QStringList>> m_schemeSections;
};

void TestManPage::initTestCase()
{
    REQUIRE_TOOL("man");
    const ProcessRun help = runProcess(QStringLiteral(KOLBRIN_CLI), {QStringLiteral("--help")});
    QVERIFY2(help.exitedNormally() && help.exitCode == 0, help.report());
    m_help = QString::fromUtf8(help.out);

    const ProcessRun man = renderPage(QStringLiteral("kolbrin-cli.1"));
    QVERIFY2(man.exitedNormally() && man.exitCode == 0, man.report());
    m_page = QString::fromUtf8(man.out);
    QVERIFY(m_page.contains(QStringLiteral("\nBEFEHLE\n")));
    const ProcessRun windowMan = renderPage(QStringLiteral("kolbrin.1"));
    QVERIFY2(windowMan.exitedNormally() && windowMan.exitCode == 0, windowMan.report());
    m_windowPage = QString::fromUtf8(windowMan.out);

    QFile readme(QStringLiteral(KOLBRIN_SOURCE_DIR "/README.md"));
    QVERIFY(readme.open(QIODevice::ReadOnly));
    m_readme = QString::fromUtf8(readme.readAll());

    // "  modern SCHEMA [OPTIONEN] [--css] [-o SEITE]   die Seite ..."
    static const QRegularExpression commandLine(QStringLiteral("^  ([a-z]+)((?: \\S+)*)  "),
                                                QRegularExpression::MultilineOption);
    static const QRegularExpression option(QStringLiteral("(?<![\\w-])--?[a-z0-9][a-z0-9-]*"));
    const QString listed = m_help.section(QStringLiteral("\nBefehle:\n"), 1).section(QStringLiteral("\n\n"), 0, 0);
    for (auto it = commandLine.globalMatch(listed); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString name = match.captured(1);
        QStringList &options = m_synopsisOptions[name];
        for (auto o = option.globalMatch(match.captured(2)); o.hasNext();)
            options << o.next().captured(0);
        // The flags of the command's own help: the lines that start with one.
        const ProcessRun commandHelp = runProcess(QStringLiteral(KOLBRIN_CLI), {name, QStringLiteral("--help")});
        QVERIFY2(commandHelp.exitCode == 0, commandHelp.report());
        for (const QString &line : QString::fromUtf8(commandHelp.out).split(u'\n')) {
            if (!line.startsWith(QStringLiteral("  -")))
                continue;
            for (auto o = option.globalMatch(line); o.hasNext();) {
                QStringList &takers = m_flagCommands[o.next().captured(0)];
                if (!takers.contains(name))
                    takers << name;
            }
        }
    }
    QVERIFY2(m_synopsisOptions.size() >= 9, qPrintable(listed));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString dark = dir.filePath(QStringLiteral("dunkel.kwm"));
    const QString scheme = dir.filePath(QStringLiteral("alles.kwm"));
    for (const QStringList &arguments :
         {QStringList{"new", dark},
          QStringList{"set", scheme, "--look", "flat", "--width", "10", "--radius", "3", "--gap", "1", "--hover", "#335",
                      "--active", "#446", "--dark", dark, "--scope", ".leiste", "--height", "8", "--dark-switch", "both",
                      "--dark-selector", ".dunkel", "--light-selector", ".hell", "--vars", "sb", "--more-contrast",
                      "auto", "--gutter", "stable"}}) {
        const ProcessRun run = runProcess(QStringLiteral(KOLBRIN_CLI), arguments);
        QVERIFY2(run.exitCode == 0 && run.err.isEmpty(), run.report());
    }
    QFile written(scheme);
    QVERIFY(written.open(QIODevice::ReadOnly));
    static const QRegularExpression sectionLine(QStringLiteral("^\\[(.+)\\]$"));
    for (const QString &line : QString::fromUtf8(written.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        if (const QRegularExpressionMatch match = sectionLine.match(line); match.hasMatch())
            m_schemeSections.append({match.captured(1), {}});
        else if (!m_schemeSections.isEmpty() && line.contains(u'='))
            m_schemeSections.last().second << line.section(u'=', 0, 0);
    }
    QCOMPARE(m_schemeSections.size(), 3);
}

QString TestManPage::section(const QString &name) const
{
    return pageSection(m_page, name);
}

void TestManPage::synopsisHasEveryUsage()
{
    const QString synopsis = section(QStringLiteral("ÜBERSICHT"));
    QVERIFY(!synopsis.isEmpty());
    QStringList usages;
    for (const QString &line : m_help.section(QStringLiteral("\n\n"), 0, 0).split(u'\n'))
        usages << simplified(QString(line).remove(QStringLiteral("Aufruf:")));
    QCOMPARE(usages.first(), QStringLiteral("kolbrin-cli BEFEHL [ARGUMENTE]"));
    for (const QString &usage : usages)
        QVERIFY2(synopsis.contains(usage), qPrintable(usage + u'\n' + synopsis));
}

void TestManPage::everyCommandWithItsSynopsisAndSummary()
{
    const QString commands = section(QStringLiteral("BEFEHLE"));
    const QString synopsis = section(QStringLiteral("ÜBERSICHT"));
    // "  html SCHEMA [-o SEITE]   die HTML-Seite ..."
    static const QRegularExpression line(QStringLiteral("^  (\\S+(?: \\S+)*)  +(\\S.*)$"), QRegularExpression::MultilineOption);
    const QString listed = m_help.section(QStringLiteral("\nBefehle:\n"), 1).section(QStringLiteral("\n\n"), 0, 0);
    int count = 0;
    for (auto it = line.globalMatch(listed); it.hasNext(); ++count) {
        const QRegularExpressionMatch match = it.next();
        const QString head = match.captured(1);
        const QString summary = match.captured(2);
        // man shows the synopsis on its own line, the summary below it.
        QVERIFY2(commands.contains(QStringLiteral("\n       ") + head + QStringLiteral("\n              ") + summary
                                   + QStringLiteral(".\n")),
                 qPrintable(head + u'\n' + commands));
        QVERIFY2(synopsis.contains(QStringLiteral("kolbrin-cli ") + head), qPrintable(head));
    }
    QVERIFY2(count >= 6, qPrintable(listed));
}

void TestManPage::everyOptionIsDescribed()
{
    const QString options = section(QStringLiteral("OPTIONEN"));
    static const QRegularExpression option(QStringLiteral("(?<![\\w-])(--?[a-z][a-z-]*)(?: ([A-ZÄÖÜ]+))?"));
    QStringList seen;
    const QString usageAndCommands = m_help.section(QStringLiteral("\n\n"), 0, 1);
    for (auto it = option.globalMatch(usageAndCommands); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // An option opens an entry of its own: "-o SEITE" at the entry's start.
        const QString head = QStringLiteral("\n       ") + match.captured(0);
        QVERIFY2(options.contains(head + u'\n') || options.contains(head + u' '), qPrintable(match.captured(0) + u'\n' + options));
        seen << match.captured(1);
    }
    for (const char *expected : {"--help", "--version", "-o"})
        QVERIFY2(seen.contains(QLatin1String(expected)), expected);
    QVERIFY(options.contains(QStringLiteral("\n       --     ")));
}

void TestManPage::notesAndExitStatuses()
{
    // Each paragraph after the command list, as one line.
    const QStringList paragraphs = m_help.section(QStringLiteral("\nBefehle:\n"), 1).split(QStringLiteral("\n\n")).mid(1);
    QVERIFY(!paragraphs.isEmpty());
    const QString description = simplified(section(QStringLiteral("BESCHREIBUNG")));
    for (const QString &paragraph : paragraphs)
        QVERIFY2(description.contains(simplified(paragraph)), qPrintable(paragraph));

    const QString statuses = section(QStringLiteral("EXIT-STATUS"));
    static const QRegularExpression status(QStringLiteral("Status (\\d+)"));
    QStringList named;
    for (auto it = status.globalMatch(m_help); it.hasNext();) {
        const QString number = it.next().captured(1);
        named << number;
        QVERIFY2(statuses.contains(QStringLiteral("\n       ") + number + QStringLiteral("      ")), qPrintable(number));
    }
    named.removeDuplicates();
    named.sort();
    QCOMPARE(named, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    QVERIFY(statuses.contains(QStringLiteral("\n       0      ")));
}

void TestManPage::header()
{
    const ProcessRun version = runProcess(QStringLiteral(KOLBRIN_CLI), {QStringLiteral("--version")});
    QCOMPARE(version.out, QByteArray("kolbrin-cli 2.5.0.0\n"));
    QVERIFY2(m_page.startsWith(QStringLiteral("KOLBRIN-CLI(1)")), qPrintable(m_page.left(200)));
    const QString footer = m_page.trimmed().section(u'\n', -1);
    QVERIFY2(footer.startsWith(QStringLiteral("MyKolbrin 2.5.0.0 ")) && footer.contains(QStringLiteral(" 2026-12-15 ")),
             qPrintable(footer));
}

// Rows: each command ("modern"), each option of its synopsis in the help
// ("modern --css"), and each flag of a command's own help ("--look", with
// every command that takes it).
void TestManPage::everyCommandAndFlagHasAnExample_data()
{
    QTest::addColumn<QStringList>("commands"); // an example of one of these
    QTest::addColumn<QString>("flag");         // uses this; empty: any example
    for (auto it = m_synopsisOptions.cbegin(); it != m_synopsisOptions.cend(); ++it) {
        QTest::newRow(qPrintable(it.key())) << QStringList{it.key()} << QString();
        for (const QString &option : it.value())
            QTest::newRow(qPrintable(it.key() + u' ' + option)) << QStringList{it.key()} << option;
    }
    for (auto it = m_flagCommands.cbegin(); it != m_flagCommands.cend(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.value() << it.key();
}

void TestManPage::everyCommandAndFlagHasAnExample()
{
    QFETCH(QStringList, commands);
    QFETCH(QString, flag);
    const QString examples = section(QStringLiteral("BEISPIELE"));
    QVERIFY(!examples.isEmpty());
    bool found = false;
    for (const auto &[command, words] : exampleCalls(examples))
        found = found || (commands.contains(command) && (flag.isEmpty() || words.contains(flag)));
    QVERIFY2(found, qPrintable(examples));
}

// Each entry has a paragraph of its own, headed by its name, in kolbrin(1)
// and in the README's list.
void TestManPage::everyContextMenuEntry_data()
{
    QTest::addColumn<QString>("entry");
    for (QString entry : contextMenuEntries)
        QTest::newRow(qPrintable(entry.remove(u'&'))) << entry;
}

void TestManPage::everyContextMenuEntry()
{
    QFETCH(QString, entry);
    const QString description = pageSection(m_windowPage, QStringLiteral("BESCHREIBUNG"));
    static const QRegularExpression paragraph(QStringLiteral("\n {7}(\\S[^\n]*)\n {14}\\S"));
    QStringList heads;
    for (auto it = paragraph.globalMatch(description); it.hasNext();)
        heads << it.next().captured(1);
    QVERIFY2(heads.contains(entry), qPrintable(heads.join(u'\n')));

    const QString readme = readmeSection(m_readme, QStringLiteral("### Das Kontextmenü: heutige Browser, Vorschau, Kontrast"));
    QVERIFY(!readme.isEmpty());
    QVERIFY2(readme.contains(QStringLiteral("\n- **") + entry + QStringLiteral("**")), qPrintable(readme));
}

// Rows: each section that a save can write, then each key once.
void TestManPage::everySchemeFileSectionAndKey_data()
{
    QTest::addColumn<QString>("section"); // "[Vorlind Kolbrin Optionen]", or empty
    QTest::addColumn<QString>("key");     // or empty
    QStringList keys;
    for (const auto &[section, sectionKeys] : m_schemeSections) {
        QTest::newRow(qPrintable(u'[' + section + u']')) << u'[' + section + u']' << QString();
        for (const QString &key : sectionKeys)
            if (!keys.contains(key))
                keys << key;
    }
    QVERIFY(keys.size() >= 24);
    for (const QString &key : keys)
        QTest::newRow(qPrintable(key)) << QString() << key;
}

// The manual page names each section in its text, not only in a sample
// file, and has an entry headed by each key (a table row or a paragraph,
// "Hover, Active" heads both); the README the same in its own words.
void TestManPage::everySchemeFileSectionAndKey()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    const QString format = this->section(QStringLiteral("DATEIFORMAT"));
    const QString readme = readmeSection(m_readme, QStringLiteral("## The scheme file"));
    QVERIFY(!format.isEmpty());
    QVERIFY(!readme.isEmpty());
    if (!section.isEmpty()) {
        const QRegularExpression named(QStringLiteral("\\S[^\n]*") + QRegularExpression::escape(section)
                                       + u'|' + QRegularExpression::escape(section) + QStringLiteral("[^\n]*\\S"));
        QVERIFY2(named.match(format).hasMatch(), qPrintable(format));
        QVERIFY2(readme.contains(u'`' + section + u'`'), qPrintable(readme));
    } else {
        const QRegularExpression entry(QStringLiteral("\n +(?:\\w+, )*") + key + QStringLiteral("(?:, \\w+)*(?: |\n)"));
        QVERIFY2(entry.match(format).hasMatch(), qPrintable(format));
        const QRegularExpression row(QStringLiteral("\n\\| (?:`\\w+`, )*`") + key + u'`');
        QVERIFY2(row.match(readme).hasMatch(), qPrintable(readme));
    }
}

// The nine lines that the manual page and the README show for the default
// scheme, indented as each shows a file, are those that new writes.
void TestManPage::defaultSchemeAsNewWritesIt_data()
{
    QTest::addColumn<bool>("manualPage"); // else the README
    QTest::addColumn<QString>("indent");
    QTest::newRow("kolbrin-cli(1)") << true << QString(14, u' ');
    QTest::newRow("README") << false << QString(4, u' ');
}

void TestManPage::defaultSchemeAsNewWritesIt()
{
    QFETCH(bool, manualPage);
    QFETCH(QString, indent);
    const ProcessRun written = runProcess(QStringLiteral(KOLBRIN_CLI), {QStringLiteral("new"), QStringLiteral("-")});
    QVERIFY2(written.exitCode == 0, written.report());
    QStringList lines = QString::fromUtf8(written.out).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 9);
    for (QString &line : lines)
        line.prepend(indent);
    const QString shown = manualPage ? section(QStringLiteral("DATEIFORMAT"))
                                     : readmeSection(m_readme, QStringLiteral("## The scheme file"));
    QVERIFY2(shown.contains(u'\n' + lines.join(u'\n') + u'\n'), qPrintable(shown));
}

void TestManPage::manHasNoWarnings_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("whatis");
    QTest::newRow("kolbrin-cli") << "kolbrin-cli.1" << "kolbrin-cli - Farbschemata für Bildlaufleisten ohne Fenster bearbeiten";
    QTest::newRow("kolbrin") << "kolbrin.1" << "kolbrin - Farbschemata für die Bildlaufleisten von Webseiten zusammenstellen";
    QTest::newRow("kolbrin-studio") << "kolbrin-studio.1" << "kolbrin-studio - Bildlaufleisten für heutige Browser gestalten";
}

void TestManPage::manHasNoWarnings()
{
    QFETCH(QString, page);
    QFETCH(QString, whatis);
    REQUIRE_TOOL("lexgrog");
    // As lintian checks a page: man's warnings on, output thrown away.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    environment.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
    const ProcessRun man = runProcess(QStringLiteral("man"),
                                      {QStringLiteral("--warnings"), QStringLiteral("-E"), QStringLiteral("UTF-8"),
                                       QStringLiteral("-l"), manDir + u'/' + page},
                                      {.environment = environment});
    QVERIFY2(man.exitedNormally() && man.exitCode == 0 && man.err.isEmpty(), man.report());
    const ProcessRun lexgrog = runProcess(QStringLiteral("lexgrog"), {manDir + u'/' + page}, {.environment = environment});
    QCOMPARE(QString::fromUtf8(lexgrog.out), manDir + u'/' + page + QStringLiteral(": \"") + whatis + QStringLiteral("\"\n"));
}

void TestManPage::gzipped_data()
{
    QTest::addColumn<QString>("gzipped");
    QTest::addColumn<QString>("plain");
    QTest::newRow("kolbrin.1") << manDir + QStringLiteral("/kolbrin.1.gz") << manDir + QStringLiteral("/kolbrin.1");
    QTest::newRow("kolbrin-cli.1") << manDir + QStringLiteral("/kolbrin-cli.1.gz") << manDir + QStringLiteral("/kolbrin-cli.1");
    QTest::newRow("kolbrin-studio.1") << manDir + QStringLiteral("/kolbrin-studio.1.gz")
                                      << manDir + QStringLiteral("/kolbrin-studio.1");
    QTest::newRow("changelog") << manDir + QStringLiteral("/changelog.Debian.gz")
                               << QStringLiteral(KOLBRIN_SOURCE_DIR "/packaging/debian/changelog");
}

void TestManPage::gzipped()
{
    QFETCH(QString, gzipped);
    QFETCH(QString, plain);
    QFile file(gzipped), original(plain);
    QVERIFY(file.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.size() > 10);
    QCOMPARE(bytes.left(3), QByteArray("\x1f\x8b\x08"));
    QCOMPARE(int(bytes.at(3)) & 0x08, 0);       // FNAME: no file name
    QCOMPARE(bytes.mid(4, 4), QByteArray(4, '\0')); // MTIME: none
    QCOMPARE(int(uchar(bytes.at(8))), 2);      // XFL: best compression
    const ProcessRun gunzip = runProcess(QStringLiteral("gzip"), {QStringLiteral("-dc"), gzipped});
    QCOMPARE(gunzip.out, original.readAll());
}

QTEST_GUILESS_MAIN(TestManPage)
#include "tst_manpage.moc"
