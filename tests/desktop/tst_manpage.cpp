// The manual pages as man shows them: kolbrin-cli's says what its --help
// says (the usage, each command with its synopsis and summary, each option,
// the notes, each exit status), both pages pass man's own warnings and give
// whatis a name line, and the installed .gz files hold the pages with no
// name or time in their header.

#include "toolrun.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

const QString manDir = QStringLiteral(KOLBRIN_MAN_DIR);

QString simplified(const QString &text)
{
    return text.simplified();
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
    void manHasNoWarnings_data();
    void manHasNoWarnings();
    void gzipped_data();
    void gzipped();

private:
    QString section(const QString &name) const;

    QString m_help;
    QString m_page; // kolbrin-cli(1) rendered, one long line per paragraph
};

void TestManPage::initTestCase()
{
    REQUIRE_TOOL("man");
    const ProcessRun help = runProcess(QStringLiteral(KOLBRIN_CLI), {QStringLiteral("--help")});
    QVERIFY2(help.exitedNormally() && help.exitCode == 0, help.report());
    m_help = QString::fromUtf8(help.out);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("MANWIDTH"), QStringLiteral("1000"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    environment.remove(QStringLiteral("MAN_KEEP_FORMATTING"));
    const ProcessRun man = runProcess(QStringLiteral("man"),
                                      {QStringLiteral("-E"), QStringLiteral("UTF-8"), QStringLiteral("-l"),
                                       manDir + QStringLiteral("/kolbrin-cli.1")},
                                      {.environment = environment});
    QVERIFY2(man.exitedNormally() && man.exitCode == 0, man.report());
    m_page = QString::fromUtf8(man.out);
    QVERIFY(m_page.contains(QStringLiteral("\nBEFEHLE\n")));
}

// The text of a section of the rendered page, from its heading to the next.
QString TestManPage::section(const QString &name) const
{
    const qsizetype start = m_page.indexOf(u'\n' + name + u'\n');
    if (start < 0)
        return {};
    static const QRegularExpression nextHeading(QStringLiteral("\n[A-ZÄÖÜ][A-ZÄÖÜ -]+\n"));
    const QRegularExpressionMatch next = nextHeading.match(m_page, start + name.size() + 2);
    return m_page.mid(start, next.hasMatch() ? next.capturedStart() - start : -1);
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

void TestManPage::manHasNoWarnings_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("whatis");
    QTest::newRow("kolbrin-cli") << "kolbrin-cli.1" << "kolbrin-cli - Farbschemata für Bildlaufleisten ohne Fenster bearbeiten";
    QTest::newRow("kolbrin") << "kolbrin.1" << "kolbrin - Farbschemata für die Bildlaufleisten von Webseiten zusammenstellen";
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
