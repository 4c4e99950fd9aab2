// kolbrin-cli as a process: its output bytes, files, messages and exit
// statuses. System colours resolve through the core's classic table.
#include "expectedtexts.h"
#include "processrun.h"
#include "testfiles.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// A scheme written by hand rather than by the program: lower-case section name, LF endings, a
// comment line, blanks around one "=", and each number form the reader accepts. DLight and
// Darkshadow are absent. Traced through `show`: "$0000FF" reads as 255, which shows as #FF0000
// because the low byte is red; "0x00FF0000" reads as 16711680, shown as #0000FF; "nonsense" and
// the absent keys give 0.
const QByteArray mixedSchemeFile(
    "; hand-made\n"
    "[vorlind kolbrin farbschema]\n"
    "Face=15780518\n"
    "Arrow=$0000FF\n"
    "Scrollbar = 0x00FF0000\n"
    "Shadow=-16777200\n"
    "Highlight=nonsense\n"
    "Background=-1\n");

// What `html` writes for defaultSchemeFile: CRLF line endings, colours as #RRGGBB, and no newline
// after "</html>". The row for standard output compares bytes, so an added newline would fail it.
const QByteArray defaultPage(
    "<html>\r\n"
    "<head>\r\n"
    "<style type=\"text/css\">\r\n"
    "<!--\r\n"
    "BODY {\r\n"
    "scrollbar-arrow-color: #000000;\r\n"
    "scrollbar-track-color: #C0C0C0;\r\n"
    "scrollbar-3dlight-color: #DFDFDF;\r\n"
    "scrollbar-highlight-color: #FFFFFF;\r\n"
    "scrollbar-darkshadow-color: #000000;\r\n"
    "scrollbar-shadow-color: #808080;\r\n"
    "scrollbar-face-color: #C0C0C0;\r\n"
    "}\r\n"
    "// -->\r\n"
    "</style>\r\n"
    "</head>\r\n"
    "<body>\r\n"
    "</body>\r\n"
    "</html>");

// The same template filled from mixedSchemeFile. Face 15780518 is 0xF0CAA6 and becomes #A6CAF0.
// Shadow -16777200 resolves through the classic table to #808080. DLight (absent) and Highlight
// (unreadable) both come out #000000. Background does not appear on the page.
const QByteArray mixedPage(
    "<html>\r\n"
    "<head>\r\n"
    "<style type=\"text/css\">\r\n"
    "<!--\r\n"
    "BODY {\r\n"
    "scrollbar-arrow-color: #FF0000;\r\n"
    "scrollbar-track-color: #0000FF;\r\n"
    "scrollbar-3dlight-color: #000000;\r\n"
    "scrollbar-highlight-color: #000000;\r\n"
    "scrollbar-darkshadow-color: #000000;\r\n"
    "scrollbar-shadow-color: #808080;\r\n"
    "scrollbar-face-color: #A6CAF0;\r\n"
    "}\r\n"
    "// -->\r\n"
    "</style>\r\n"
    "</head>\r\n"
    "<body>\r\n"
    "</body>\r\n"
    "</html>");

// The first line of `--help`, which failsWhenStandardOutputIsFull expects at the very start of
// standard output.
const QByteArray usageStart("Aufruf: kolbrin-cli BEFEHL [ARGUMENTE]\n");

} // namespace

// Runs the built kolbrin-cli (KOLBRIN_CLI) as a child process, each time in a fresh temporary
// folder, and checks its standard output, standard error, exit status and the files it leaves.
class TestCli : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void succeeds_data();
    void succeeds();
    void fails_data();
    void fails();
    void refusesUsage_data();
    void refusesUsage();
    void failsWhenStandardOutputIsFull();
    void showNamesUnreadableValues();
    void helpTextsLineUp_data();
    void helpTextsLineUp();
    void setTakesHoverAndActive_data();
    void setTakesHoverAndActive();

private:
    // An empty `standardOutput` leaves the child's output captured in ProcessRun.out; a file name
    // such as /dev/full sends it there instead.
    ProcessRun run(const QStringList &arguments, const QString &standardOutput = {});
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // Replaced by init, so no test sees another's files.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestCli::init()
{
    // Assigning a new folder destroys the previous QTemporaryDir and, with it, that folder. Each
    // test therefore starts with exactly four entries: default.kwm, mixed.kwm, old.html and
    // folder. refusesUsage counts on that number.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // old.html holds 1000 bytes, longer than any page. A page written over it without truncation
    // would keep trailing 'o's and fail the byte comparison.
    for (const auto &[name, content] : {std::pair{"default.kwm", defaultSchemeFile}, {"mixed.kwm", mixedSchemeFile},
                                        {"old.html", QByteArray(1000, 'o')}})
        QVERIFY(writeContent(path(QString::fromLatin1(name)), content));
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("folder")));
}

ProcessRun TestCli::run(const QStringList &arguments, const QString &standardOutput)
{
    // The working directory is the temporary folder, so relative names in the arguments, such as
    // "mixed.kwm" or "missing/p.html", resolve inside it. The timeout is 30 s.
    return runProcess(QStringLiteral(KOLBRIN_CLI), arguments,
                      {.workingDirectory = m_dir->path(), .standardOutputFile = standardOutput, .timeoutMs = 30000});
}

void TestCli::succeeds_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QString>("file"); // written by the call, or empty
    QTest::addColumn<QByteArray>("content");

    QTest::newRow("version") << QStringList{"--version"} << QByteArray("kolbrin-cli 2.5.0.0\n") << QString()
                             << QByteArray();
    QTest::newRow("html to standard output, no newline added")
        << QStringList{"html", "default.kwm"} << defaultPage << QString() << QByteArray();
    QTest::newRow("html of a hand-made file")
        << QStringList{"html", "mixed.kwm"} << mixedPage << QString() << QByteArray();
    // The whole file must equal mixedPage, which proves the 1000-byte old content is cut off and
    // not only overwritten at the front.
    QTest::newRow("html -o replaces a longer page")
        << QStringList{"html", "-o", "old.html", "mixed.kwm"} << QByteArray() << "old.html" << mixedPage;
    // "-o" may come before or after the scheme name.
    QTest::newRow("html -o after the scheme")
        << QStringList{"html", "default.kwm", "-o", "new.html"} << QByteArray() << "new.html" << defaultPage;
    QTest::newRow("show")
        << QStringList{"show", "default.kwm"} << defaultShowText << QString() << QByteArray();
    QTest::newRow("new file") << QStringList{"new", "neu.kwm"} << QByteArray() << "neu.kwm" << defaultSchemeFile;
    // `new` on an existing file rewrites only the values of known keys: to system colours
    // (negative numbers) and Background 16777215. It keeps the comment, the section name's case, "
    // = " and the LF endings. It appends the missing DLight and Darkshadow with CRLF.
    QTest::newRow("new into a hand-made file keeps the rest")
        << QStringList{"new", "mixed.kwm"} << QByteArray() << "mixed.kwm"
        << QByteArray("; hand-made\n"
                      "[vorlind kolbrin farbschema]\n"
                      "Face=-16777201\n"
                      "Arrow=-16777198\n"
                      "Scrollbar = -16777216\n"
                      "Shadow=-16777200\n"
                      "Highlight=-16777196\n"
                      "Background=16777215\n"
                      "DLight=-16777194\r\n"
                      "Darkshadow=-16777195\r\n");
}

void TestCli::succeeds()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, out);
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    const ProcessRun result = run(arguments);
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.out, out);
    QCOMPARE(result.exitCode, 0);
    // Rows with an empty file name write nothing, so nothing is read back.
    if (!file.isEmpty())
        QCOMPARE(contentOf(path(file)), content);
}

// The hand-made file's Highlight is no number: it shows as 0, as the window
// loads it, and standard error names it.
void TestCli::showNamesUnreadableValues()
{
    const ProcessRun result = run({QStringLiteral("show"), QStringLiteral("mixed.kwm")});
    QCOMPARE(result.err, QByteArray("kolbrin-cli: mixed.kwm: Highlight=\"nonsense\": keine Zahl, es gilt 0 (Schwarz)\n"));
    QCOMPARE(result.out, QByteArray("Arrow=255 #FF0000\n"
                                    "Scrollbar=16711680 #0000FF\n"
                                    "DLight=0 #000000\n"
                                    "Highlight=0 #000000\n"
                                    "Darkshadow=0 #000000\n"
                                    "Shadow=-16777200 #808080\n"
                                    "Face=15780518 #A6CAF0\n"
                                    "Background=-1 #000000\n")
                             + defaultOptionsShowText);
    QCOMPARE(result.exitCode, 0);
}

void TestCli::fails_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("err"); // %1 stands for the temporary folder
    QTest::addColumn<QString>("untouched");

    // old.html must stay as it was: a missing scheme stops the call before the page is opened for
    // writing.
    QTest::newRow("html of a missing scheme")
        << QStringList{"html", "nope.kwm", "-o", "old.html"}
        << "kolbrin-cli: Die Schemadatei \"nope.kwm\" gibt es nicht.\n" << "old.html";
    QTest::newRow("show of a missing scheme")
        << QStringList{"show", "nope.kwm"} << "kolbrin-cli: Die Schemadatei \"nope.kwm\" gibt es nicht.\n"
        << QString();
    QTest::newRow("show of a folder")
        << QStringList{"show", "folder"} << "kolbrin-cli: \"folder\" ist ein Ordner und keine Schemadatei.\n"
        << QString();
    // For `html` the message names the absolute path, so %1 is replaced by the folder in fails().
    // `new` names the file as given.
    QTest::newRow("html into a missing folder")
        << QStringList{"html", "default.kwm", "-o", "missing/p.html"}
        << "kolbrin-cli: Datei \"%1/missing/p.html\" kann nicht erstellt werden. Datei oder Ordner nicht gefunden.\n"
        << QString();
    QTest::newRow("html onto a folder")
        << QStringList{"html", "default.kwm", "-o", "folder"}
        << "kolbrin-cli: Datei \"%1/folder\" kann nicht erstellt werden. Ist ein Ordner.\n" << QString();
    QTest::newRow("new into a missing folder")
        << QStringList{"new", "missing/neu.kwm"}
        << "kolbrin-cli: In missing/neu.kwm kann nicht geschrieben werden.\n" << QString();
    QTest::newRow("new onto a folder")
        << QStringList{"new", "folder"} << "kolbrin-cli: In folder kann nicht geschrieben werden.\n" << QString();
}

void TestCli::fails()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, err);
    QFETCH(QString, untouched);
    // Read before the run so that the comparison after it can show that the failing call left the
    // file alone.
    const QByteArray before = untouched.isEmpty() ? QByteArray() : contentOf(path(untouched));
    const ProcessRun result = run(arguments);
    QCOMPARE(QString::fromUtf8(result.err), err.replace(QStringLiteral("%1"), m_dir->path()));
    QCOMPARE(result.out, QByteArray());
    // Exit status 1 marks a file that cannot be read or written; refusesUsage expects 2 for a call
    // that is wrong in itself.
    QCOMPARE(result.exitCode, 1);
    if (!untouched.isEmpty())
        QCOMPARE(contentOf(path(untouched)), before);
}

void TestCli::refusesUsage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("err");

    const QByteArray program("Aufruf: kolbrin-cli BEFEHL [ARGUMENTE]\nMehr dazu: kolbrin-cli --help\n");
    QTest::newRow("nothing") << QStringList() << "kolbrin-cli: Es fehlt ein Befehl.\n" + program;
    QTest::newRow("unknown command") << QStringList{"paint"}
                                     << "kolbrin-cli: Unbekannter Befehl \"paint\".\n" + program;
    // An option in the command's place is reported as an unknown command, followed by the general
    // usage lines.
    QTest::newRow("unknown option") << QStringList{"--colour"}
                                    << "kolbrin-cli: Unbekannter Befehl \"--colour\".\n" + program;
    const QByteArray html("Aufruf: kolbrin-cli html SCHEMA [-o SEITE]\nMehr dazu: kolbrin-cli html --help\n");
    QTest::newRow("html without scheme") << QStringList{"html"} << "kolbrin-cli: Die Schemadatei fehlt.\n" + html;
    QTest::newRow("html with two schemes") << QStringList{"html", "a.kwm", "b.kwm"}
                                           << "kolbrin-cli: Zu viele Argumente: \"b.kwm\".\n" + html;
    QTest::newRow("html -o without page") << QStringList{"html", "default.kwm", "-o"}
                                          << "kolbrin-cli: Nach -o fehlt der Name der Seite.\n" + html;
    QTest::newRow("show with -o")
        << QStringList{"show", "default.kwm", "-o", "x"}
        << QByteArray("kolbrin-cli: Unbekannte Option \"-o\".\nAufruf: kolbrin-cli show SCHEMA\n"
                      "Mehr dazu: kolbrin-cli show --help\n");
    const QByteArray setUsage("Aufruf: kolbrin-cli set SCHEMA [OPTIONEN] [FARBEN]\nMehr dazu: kolbrin-cli set --help\n");
    QTest::newRow("hover: a number and more")
        << QStringList{"set", "h.kwm", "--hover", "255px"}
        << "kolbrin-cli: --hover nimmt auto oder eine Farbe als #RRGGBB oder #RGB, nicht \"255px\".\n" + setUsage;
    // 2147483648 is 2^31, one more than the largest 32-bit signed value, so it does not fit a
    // colour value and is refused.
    QTest::newRow("active: beyond 32 bits")
        << QStringList{"set", "h.kwm", "--active", "2147483648"}
        << "kolbrin-cli: --active nimmt auto oder eine Farbe als #RRGGBB oder #RGB, nicht \"2147483648\".\n" + setUsage;
    QTest::newRow("hover: empty")
        << QStringList{"set", "h.kwm", "--hover", ""}
        << "kolbrin-cli: --hover nimmt auto oder eine Farbe als #RRGGBB oder #RGB, nicht \"\".\n" + setUsage;
    QTest::newRow("new with an empty name")
        << QStringList{"new", ""}
        << QByteArray("kolbrin-cli: Der Name der Schemadatei ist leer.\nAufruf: kolbrin-cli new SCHEMA\n"
                      "Mehr dazu: kolbrin-cli new --help\n");
}

// The message, the one line of the call and where its help is; the whole
// help would bury the message.
void TestCli::refusesUsage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, err);
    const ProcessRun result = run(arguments);
    QCOMPARE(result.err, err);
    QCOMPARE(result.out, QByteArray());
    QCOMPARE(result.exitCode, 2);
    // Four entries, the same as init made: a refused `set h.kwm` must not create h.kwm, nor may
    // any other refused call write a file.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 4);
}

void TestCli::failsWhenStandardOutputIsFull()
{
    // Every write to /dev/full fails. The page is not written, so the program must report the
    // stream error and exit with 1, not 0.
    const ProcessRun result = run({QStringLiteral("html"), QStringLiteral("default.kwm")}, QStringLiteral("/dev/full"));
    QCOMPARE(result.err, QByteArray("kolbrin-cli: Stream-Schreibfehler.\n"));
    QCOMPARE(result.exitCode, 1);

    // The help goes to standard output with status 0.
    const ProcessRun help = run({QStringLiteral("--help")});
    QVERIFY(help.out.startsWith(usageStart));
    QVERIFY(help.out.contains("\n  html SCHEMA [-o SEITE]  "));
    QCOMPARE(help.exitCode, 0);
}

// The help and each command's help, one row each, as the help lists them.
void TestCli::helpTextsLineUp_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("--help") << QStringList{"--help"};
    // Calls runProcess directly, with no working directory, since only the help's text is needed
    // to build the rows.
    const ProcessRun help = runProcess(QStringLiteral(KOLBRIN_CLI), {QStringLiteral("--help")});
    QVERIFY2(help.exitCode == 0, help.report());
    static const QRegularExpression command(QStringLiteral("^  ([a-z]+) "), QRegularExpression::MultilineOption);
    // Keeps the text between the "Befehle:" heading and the next blank line. From a line such as "
    // html SCHEMA [-o SEITE]  …" the expression captures "html".
    const QString listed = QString::fromUtf8(help.out).section(QStringLiteral("\nBefehle:\n"), 1).section(QStringLiteral("\n\n"), 0, 0);
    int count = 0;
    for (auto it = command.globalMatch(listed); it.hasNext(); ++count) {
        const QString name = it.next().captured(1);
        QTest::newRow(qPrintable(name + QStringLiteral(" --help"))) << QStringList{name, QStringLiteral("--help")};
    }
    // At least nine commands, so that a changed heading or layout that yields an empty list fails
    // here instead of silently giving only the "--help" row.
    QVERIFY2(count >= 9, qPrintable(listed));
}

// Every line of a table (a command with its synopsis, a flag with its value)
// has its text in the one column of the others, whichever blocks the help
// puts together.
void TestCli::helpTextsLineUp()
{
    QFETCH(QStringList, arguments);
    const ProcessRun help = run(arguments);
    QVERIFY2(help.exitCode == 0, help.report());
    // Two blanks, a word starting with a letter or dash, more words each after a single blank,
    // then two or more blanks before the text. The captured length is the column where the text
    // starts. For "  html SCHEMA [-o SEITE]  text" it is 2 + 22 + 2 = 26.
    static const QRegularExpression row(QStringLiteral("^(  [a-z-]\\S*(?: \\S+)*  +)\\S"));
    QSet<qsizetype> columns;
    QStringList rows;
    for (const QString &line : QString::fromUtf8(help.out).split(u'\n')) {
        const QRegularExpressionMatch match = row.match(line);
        if (match.hasMatch()) {
            columns << match.capturedLength(1);
            rows << line;
        }
    }
    // A command's own help may have no such rows; only the general help must have some.
    QVERIFY2(!rows.isEmpty() || arguments.first() != u"--help", "no command rows in the help");
    // All matched rows must share one text column, so the set holds at most one length. With rows
    // at 26 and 28 it would hold two and fail, printing the rows.
    QVERIFY2(columns.size() <= 1, qPrintable(rows.join(u'\n')));
}

// --hover and --active take "auto or a colour" as the scheme file's Hover
// and Active keys read it (tests/scheme/files), so that what `show` prints
// for them can be given back; the rows below the first four were refused
// before the two shared one parser.
void TestCli::setTakesHoverAndActive_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("written"); // Hover's and Active's value in the file, none for auto

    QTest::newRow("auto") << "auto" << QByteArray();
    QTest::newRow("AUTO") << "AUTO" << QByteArray();
    // The written value has blue in the high byte: #3366cc is stored as 0xCC6633 = 13395507.
    QTest::newRow("#RRGGBB") << "#3366cc" << QByteArray("13395507");
    // #321 doubles each digit to #332211 and is stored as 0x112233 = 1122867.
    QTest::newRow("#RGB") << "#321" << QByteArray("1122867");
    QTest::newRow("decimal, as show prints it") << "3355443" << QByteArray("3355443");
    QTest::newRow("negative: a system colour") << "-16777200" << QByteArray("-16777200");
    // "$" and "0x" numbers are taken as the stored value itself, with no byte swap: $FF0000 stays
    // 16711680, unlike "#FF0000".
    QTest::newRow("$ hex") << "$FF0000" << QByteArray("16711680");
    QTest::newRow("0x hex") << "0x0000FF" << QByteArray("255");
    QTest::newRow("+decimal") << "+255" << QByteArray("255");
    QTest::newRow("blanks before a number") << "  255" << QByteArray("255");
}

void TestCli::setTakesHoverAndActive()
{
    QFETCH(QString, value);
    QFETCH(QByteArray, written);
    // h.kwm does not exist beforehand, so `set` creates it from the default scheme and adds the
    // options.
    const ProcessRun result = run({QStringLiteral("set"), QStringLiteral("h.kwm"), QStringLiteral("--hover"), value,
                                   QStringLiteral("--active"), value});
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, 0);
    // For auto the file is the default scheme alone, with no options section. Otherwise the
    // section lists every option in this order with CRLF, the untouched ones at their defaults.
    const QByteArray options = written.isEmpty()
        ? QByteArray()
        : "[Vorlind Kolbrin Optionen]\r\nLook=classic\r\nWidth=16\r\nRadius=0\r\nGap=0\r\nHover=" + written
            + "\r\nActive=" + written + "\r\nDark=none\r\n";
    QCOMPARE(contentOf(path(QStringLiteral("h.kwm"))), defaultSchemeFile + options);
}

// The command-line tests need no GUI.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
