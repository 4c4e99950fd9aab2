// kolbrin-cli derive and import as a script sees them: the scheme on
// standard output or in the file, the report on standard error, the exit
// status, and no file where the call fails.
#include "processrun.h"
#include "testfiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The tool from KOLBRIN_CLI with a 30-second limit, as in the other CLI tests.
ProcessRun runCli(const QStringList &arguments)
{
    return runProcess(QStringLiteral(KOLBRIN_CLI), arguments, {.timeoutMs = 30000});
}

// What derive gives #3366CC, as a new scheme file.
const QByteArray brandScheme = "[Vorlind Kolbrin Farbschema]\r\n"
                               "Arrow=16777215\r\n"
                               "Scrollbar=16761762\r\n"
                               "DLight=16754552\r\n"
                               "Highlight=16771549\r\n"
                               "Darkshadow=2098432\r\n"
                               "Shadow=8727040\r\n"
                               "Face=13395507\r\n"
                               "Background=16777215\r\n";

} // namespace

class TestSourceCli : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void deriveToStandardOutputAndFile_data();
    void deriveToStandardOutputAndFile();
    void deriveErrors_data();
    void deriveErrors();
    void importReportsAndWrites();
    void importErrors_data();
    void importErrors();
    void importScopes_data();
    void importScopes();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    QStringList entries() const
    {
        // Everything in the test folder, hidden entries included, so a leftover temporary file
        // from a save would show too.
        return QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSourceCli::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestSourceCli::deriveToStandardOutputAndFile_data()
{
    QTest::addColumn<QString>("colour");
    // Both spellings of one colour must give the same scheme.
    QTest::newRow("#RRGGBB") << QStringLiteral("#3366CC");
    // Each digit of #36c is doubled, giving #3366CC.
    QTest::newRow("#RGB, lower case") << QStringLiteral("#36c");
}

void TestSourceCli::deriveToStandardOutputAndFile()
{
    QFETCH(QString, colour);
    // Without -o the scheme goes to standard output and nothing to standard error.
    const ProcessRun out = runCli({QStringLiteral("derive"), colour});
    QVERIFY2(out.exitCode == 0, out.report().constData());
    // Face=13395507 is 0xCC6633, which is #3366CC with red in the low byte: 0x33 + 0x66·256 +
    // 0xCC·65536.
    QCOMPARE(out.out, brandScheme);
    QCOMPARE(out.err, QByteArray());

    const QString scheme = path(QStringLiteral("marke.kwm"));
    const ProcessRun file = runCli({QStringLiteral("derive"), colour, QStringLiteral("-o"), scheme});
    QVERIFY2(file.exitCode == 0, file.report().constData());
    // With -o standard output stays empty and the file holds the same bytes.
    QCOMPARE(file.out, QByteArray());
    QCOMPARE(contentOf(scheme), brandScheme);

    // What it promises: the check passes.
    const ProcessRun check = runCli({QStringLiteral("check"), scheme});
    // The file that derive wrote must pass the tool's own check command.
    QVERIFY2(check.exitCode == 0, check.report().constData());
}

void TestSourceCli::deriveErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("error");

    // Printed after every derive usage error.
    const QByteArray usage = "Aufruf: kolbrin-cli derive FARBE [-o SCHEMA]\nMehr dazu: kolbrin-cli derive --help\n";
    // Builds the message for a colour that is neither #RRGGBB nor #RGB, quoting the argument
    // exactly as given.
    auto invalid = [&](const char *colour) {
        return QByteArray("kolbrin-cli: Die Farbe \"") + colour
            + "\" ist ung\xc3\xbcltig; erwartet wird #RRGGBB oder #RGB, zum Beispiel #3366CC.\n" + usage;
    };
    QTest::newRow("a name") << QStringList{QStringLiteral("blau")} << invalid("blau");
    QTest::newRow("no hash") << QStringList{QStringLiteral("3366CC")} << invalid("3366CC");
    // Five or eight digits fail: only three or six hex digits after # are accepted.
    QTest::newRow("five digits") << QStringList{QStringLiteral("#3366C")} << invalid("#3366C");
    QTest::newRow("eight digits") << QStringList{QStringLiteral("#3366CCFF")} << invalid("#3366CCFF");
    QTest::newRow("not hex") << QStringList{QStringLiteral("#33GG00")} << invalid("#33GG00");
    // A trailing blank is not trimmed away.
    QTest::newRow("blank after") << QStringList{QStringLiteral("#336 ")} << invalid("#336 ");
    QTest::newRow("no colour") << QStringList{} << "kolbrin-cli: Die Farbe fehlt.\n" + usage;
    QTest::newRow("-o without a name") << QStringList{QStringLiteral("#336"), QStringLiteral("-o")}
                                       << "kolbrin-cli: Nach -o fehlt der Name der Schemadatei.\n" + usage;
    // A second positional argument is refused, not ignored.
    QTest::newRow("two colours") << QStringList{QStringLiteral("#336"), QStringLiteral("#fff")}
                                 << "kolbrin-cli: Zu viele Argumente: \"#fff\".\n" + usage;
}

void TestSourceCli::deriveErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, error);
    const ProcessRun run = runCli(QStringList{QStringLiteral("derive")} + arguments);
    // Every row gives exit 2, nothing on stdout and the whole stderr as expected.
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err, error);
    // No row names an output file, so an empty folder shows nothing was written.
    QCOMPARE(entries(), QStringList());
}

void TestSourceCli::importReportsAndWrites()
{
    // Face is given directly as #336699, the track as half-transparent black and the arrow as a
    // CSS variable; the other colours are absent.
    QVERIFY(writeContent(path(QStringLiteral("alt.html")),
                 "<html><body style=\"scrollbar-face-color: #336699; scrollbar-track-color: rgba(0,0,0,.5);"
                 " scrollbar-arrow-color: var(--pfeil)\"></body></html>"));
    // The report goes to standard error, one line for each colour, in the same order for both
    // calls. Track: half-transparent black over white gives 255 × 0.5 = 127.5 per channel, rounded
    // to 0x80, hence #808080.
    const QByteArray report = "Background: nicht gefunden, bleibt Wei\xc3\x9f (#FFFFFF)\n"
                              "Arrow: \"var(--pfeil)\" ist nicht aufl\xc3\xb6sbar, bleibt beim Standard\n"
                              "Track: rgba(0,0,0,0.5) ist durchscheinend, \xc3\xbc" "ber den Hintergrund #FFFFFF "
                              "gelegt: #808080\n"
                              "3DLight: nicht gefunden, bleibt beim Standard\n"
                              "Highlight: nicht gefunden, bleibt beim Standard\n"
                              "Darkshadow: nicht gefunden, bleibt beim Standard\n"
                              "Shadow: nicht gefunden, bleibt beim Standard\n";
    // Scrollbar=8421504 is 0x808080, the blended track; Face=10053171 is 0x996633, #336699 with
    // red in the low byte; Background=16777215 is white. The negative values stand on the lines
    // the report leaves at the standard.
    const QByteArray scheme = "[Vorlind Kolbrin Farbschema]\r\n"
                              "Arrow=-16777198\r\n"
                              "Scrollbar=8421504\r\n"
                              "DLight=-16777194\r\n"
                              "Highlight=-16777196\r\n"
                              "Darkshadow=-16777195\r\n"
                              "Shadow=-16777200\r\n"
                              "Face=10053171\r\n"
                              "Background=16777215\r\n";

    // Without -o the scheme goes to standard output.
    const ProcessRun out = runCli({QStringLiteral("import"), path(QStringLiteral("alt.html"))});
    QVERIFY2(out.exitCode == 0, out.report().constData());
    QCOMPARE(out.err, report);
    QCOMPARE(out.out, scheme);

    // With -o the report still goes to standard error, and standard output stays empty.
    const ProcessRun file = runCli({QStringLiteral("import"), path(QStringLiteral("alt.html")), QStringLiteral("-o"),
                                    path(QStringLiteral("alt.kwm"))});
    QVERIFY2(file.exitCode == 0, file.report().constData());
    QCOMPARE(file.err, report);
    QCOMPARE(file.out, QByteArray());
    QCOMPARE(contentOf(path(QStringLiteral("alt.kwm"))), scheme);
}

void TestSourceCli::importErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("error"); // %1: the folder

    const QByteArray usage = "Aufruf: kolbrin-cli import SEITE [--list] [--scope page|SELEKTOR] [-o SCHEMA]\n"
                             "Mehr dazu: kolbrin-cli import --help\n";
    // leer.html exists, since importErrors writes it, but it has no scrollbar colour; the -o
    // target must not be created.
    QTest::newRow("no colour on the page")
        << QStringList{QStringLiteral("%1/leer.html"), QStringLiteral("-o"), QStringLiteral("%1/leer.kwm")} << 1
        << QByteArray("kolbrin-cli: In \"%1/leer.html\" steht keine Farbe f\xc3\xbcr die Bildlaufleiste.\n");
    QTest::newRow("missing page") << QStringList{QStringLiteral("%1/fehlt.html")} << 1
                                  << QByteArray("kolbrin-cli: Die Seite \"%1/fehlt.html\" gibt es nicht.\n");
    // The test folder itself passed as the page.
    QTest::newRow("a folder") << QStringList{QStringLiteral("%1")} << 1
                              << QByteArray("kolbrin-cli: Die Seite \"%1\" ist ein Ordner.\n");
    // Exit 2 for the missing argument, unlike the 1 of pages that fail.
    QTest::newRow("no page") << QStringList{} << 2 << "kolbrin-cli: Die Seite fehlt.\n" + usage;
}

void TestSourceCli::importErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QByteArray, error);
    // Written for every row, so the final listing must hold exactly this one file.
    QVERIFY(writeContent(path(QStringLiteral("leer.html")), "<html><body><p>Keine Farben</p></body></html>"));
    for (QString &argument : arguments)
        argument.replace(QStringLiteral("%1"), m_dir->path());
    // Encoded as UTF-8 to match the bytes of the tool's message.
    error.replace("%1", m_dir->path().toUtf8());

    const ProcessRun run = runCli(QStringList{QStringLiteral("import")} + arguments);
    QCOMPARE(run.exitCode, status);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err, error);
    // Nothing else appears, in particular no leer.kwm from the failing -o row.
    QCOMPARE(entries(), QStringList{QStringLiteral("leer.html")});
}

void TestSourceCli::importScopes_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QStringList>("arguments"); // after "import PAGE"
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("out"); // for a scheme: a line it must hold
    QTest::addColumn<QByteArray>("error"); // a line standard error must hold; empty: anything

    // Two scoped rules, .sidebar alone and the list pre, .log, and no colour for the whole page.
    const QByteArray two = "<!DOCTYPE html><style>\n"
                           ".sidebar::-webkit-scrollbar-thumb { background: #3366cc }\n"
                           "pre::-webkit-scrollbar-thumb, .log::-webkit-scrollbar-thumb { background: #cc6633 }\n"
                           "</style>";
    // The same rules plus a page-wide scrollbar-color, thumb #112233 and then the track.
    const QByteArray withPage = "<!DOCTYPE html><style>html { scrollbar-color: #112233 #eeeeee }</style>" + two;
    const QByteArray usage = "Aufruf: kolbrin-cli import SEITE [--list] [--scope page|SELEKTOR] [-o SCHEMA]\n"
                             "Mehr dazu: kolbrin-cli import --help\n";
    // One scope per line, a list written with ", ".
    QTest::newRow("--list, two scopes") << two << QStringList{QStringLiteral("--list")} << 0
                                        << QByteArray(".sidebar\npre, .log\n") << QByteArray();
    // The whole page comes first under its own label, then the scopes.
    QTest::newRow("--list, the whole page first")
        << withPage << QStringList{QStringLiteral("--list")} << 0
        << QByteArray("Die ganze Seite\n.sidebar\npre, .log\n") << QByteArray();
    // Even --list exits 1 when the page has no colour at all.
    QTest::newRow("--list, no colour") << QByteArray("<p>nichts</p>") << QStringList{QStringLiteral("--list")} << 1
                                       << QByteArray()
                                       << QByteArray("kolbrin-cli: In \"%1\" steht keine Farbe f\xc3\xbcr die "
                                                     "Bildlaufleiste.\n");
    // Several scopes and no page-wide colour: the call must name the scopes and stop without a
    // scheme.
    QTest::newRow("two scopes, none chosen")
        << two << QStringList() << 1 << QByteArray()
        << QByteArray("kolbrin-cli: In \"%1\" haben mehrere Bereiche Farben f\xc3\xbcr die Bildlaufleiste: "
                      "\".sidebar\", \"pre, .log\"; einen davon w\xc3\xa4hlt --scope.\n");
    // With a page-wide colour the call succeeds without --scope: Face=3351057 is 0x332211, the
    // thumb #112233 with red in the low byte.
    QTest::newRow("the whole page without --scope") << withPage << QStringList() << 0 << QByteArray("Face=3351057\r\n")
                                                    << QByteArray();
    // pre,.log matches the list pre, .log, and the scheme records it as Scope=pre, .log.
    QTest::newRow("--scope as the list is written, in other spacing")
        << two << QStringList{QStringLiteral("--scope"), QStringLiteral("pre,.log")} << 0
        << QByteArray("Scope=pre, .log\r\n") << QByteArray();
    QTest::newRow("--scope page where the page has none")
        << two << QStringList{QStringLiteral("--scope"), QStringLiteral("page")} << 1 << QByteArray()
        << QByteArray("kolbrin-cli: In \"%1\" steht keine Farbe f\xc3\xbcr die Bildlaufleiste.\n");
    // .log alone does not match the list pre, .log, so a scope is matched as a whole list, not by
    // its parts.
    QTest::newRow("--scope not on the page")
        << two << QStringList{QStringLiteral("--scope"), QStringLiteral(".log")} << 1 << QByteArray()
        << QByteArray("kolbrin-cli: In \"%1\" hat der Bereich \".log\" keine Farben f\xc3\xbcr die Bildlaufleiste, "
                      "nur: \".sidebar\", \"pre, .log\"; einen davon w\xc3\xa4hlt --scope.\n");
    // A usage error, exit 2, naming the offending character and its position: { at character 2 of
    // a{.
    QTest::newRow("--scope that is no selector list")
        << two << QStringList{QStringLiteral("--scope"), QStringLiteral("a{")} << 2 << QByteArray()
        << "kolbrin-cli: --scope nimmt page oder eine Selektorliste, nicht \"a{\": Der Bereich \xe2\x80\x9e" "a{"
           "\xe2\x80\x9c: an Zeichen 2 steht \xe2\x80\x9e{\xe2\x80\x9c, das eine Regel beenden oder beginnen "
           "k\xc3\xb6nnte.\n" + usage;
    QTest::newRow("--scope without a value") << two << QStringList{QStringLiteral("--scope")} << 2 << QByteArray()
                                             << "kolbrin-cli: Nach --scope fehlt page oder eine Selektorliste.\n"
                                                    + usage;
    // --list refuses -o; %1 in x.kwm becomes the test folder, and the final listing must show no
    // x.kwm.
    QTest::newRow("--list with -o")
        << two << QStringList{QStringLiteral("--list"), QStringLiteral("-o"), QStringLiteral("%1/x.kwm")} << 2
        << QByteArray()
        << "kolbrin-cli: --list nennt nur die Bereiche und nimmt weder --scope noch -o.\n" + usage;
}

// --list names the scopes a page has colours for, one a line, the whole
// page first; --scope takes one of them; of several, without it, the call
// fails naming them, and writes nothing.
void TestSourceCli::importScopes()
{
    QFETCH(QByteArray, page);
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, error);
    const QString file = path(QStringLiteral("alt.html"));
    QVERIFY(writeContent(file, page));
    for (QString &argument : arguments)
        argument.replace(QStringLiteral("%1"), m_dir->path());
    // Here %1 in the error stands for the page file's path, not the folder.
    error.replace("%1", file.toUtf8());

    const ProcessRun run = runCli(QStringList{QStringLiteral("import"), file} + arguments);
    QCOMPARE(run.exitCode, status);
    // Failures and lists are compared exactly; for a written scheme only the row's one expected
    // line must appear.
    if (status != 0 || arguments.contains(QStringLiteral("--list")))
        QCOMPARE(run.out, out);
    else
        QVERIFY2(run.out.contains(out), run.out.constData());
    // An empty expectation leaves stderr unchecked, where an import may print its report.
    if (!error.isEmpty())
        QCOMPARE(run.err, error);
    // Only the page remains, so no row wrote a scheme file.
    QCOMPARE(entries(), QStringList{QStringLiteral("alt.html")});
}

QTEST_GUILESS_MAIN(TestSourceCli)
#include "tst_sourcecli.moc"
