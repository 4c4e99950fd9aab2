// kolbrin-cli modern and check as a script sees them: the bytes on standard
// output and standard error, the files, the exit status.
#include "processrun.h"
#include "testfiles.h"
#include "workeddemo.h"
#include "workedpage.h"
#include "workedrules.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Starts the program named by the KOLBRIN_CLI build definition with the given arguments and a
// 30000 ms timeout. Every test compares the returned ProcessRun field by field: standard error,
// standard output and exit status.
ProcessRun runCli(const QStringList &arguments)
{
    return runProcess(QStringLiteral(KOLBRIN_CLI), arguments, {.timeoutMs = 30000});
}

// White light edges and black shadows look raised around any face.
QByteArray schemeFile(const QByteArray &arrow, const QByteArray &track, const QByteArray &face,
                      const QByteArray &lightEdges = "16777215")
{
    // Lines end in CRLF. The one lightEdges value feeds both DLight and Highlight, while
    // Darkshadow and Shadow stay at 0 and Background at 16777215. Passing "0" therefore makes all
    // four edges black, which the flat-edges check row relies on.
    return "[Vorlind Kolbrin Farbschema]\r\nArrow=" + arrow + "\r\nScrollbar=" + track + "\r\nDLight="
        + lightEdges + "\r\nHighlight=" + lightEdges + "\r\nDarkshadow=0\r\nShadow=0\r\nFace=" + face
        + "\r\nBackground=16777215\r\n";
}

QByteArray raisedLine(const char *face)
{
    // Expected check line for a schemeFile built with the default light edges: both light edges
    // #FFFFFF, both shadows #000000, and the given face spliced in. It must match byte for byte,
    // trailing newline included, because check rows compare the whole of standard output.
    return QByteArray("Kanten (Highlight #FFFFFF, 3DLight #FFFFFF, Face ") + face
        + ", Shadow #000000, Darkshadow #000000): erhaben (hell nach dunkel geordnet)\n";
}

} // namespace

// Drives the built command-line program as a separate process. Each test writes its fixtures into
// a fresh temporary folder and then judges only bytes, files and exit status.
class TestModernCli : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls init before each test function and before each data row, so every row starts in
    // a new, empty folder.
    void init();
    void modernToStandardOutput();
    void modernToPage();
    // errors_data and the other _data slots only declare columns and rows; QTest then runs the
    // matching test slot once per row.
    void errors_data();
    void errors();
    void demoToPageAndStandardOutput();
    void check_data();
    void check();
    void optionsFromFileAndFlags_data();
    void optionsFromFileAndFlags();
    void setWritesTheFile_data();
    void setWritesTheFile();
    void badValues_data();
    void badValues();

private:
    QString write(const QString &name, const QByteArray &bytes);
    // Only joins the name onto the current temporary folder; nothing is created, so a path may
    // name a file that does not exist yet.
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // Replaced by init before every run; all fixtures and expected outputs live under it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestModernCli::init()
{
    // Replacing the pointer destroys the previous QTemporaryDir, which removes its folder and
    // files. Listings of the folder then see only what the current row made.
    m_dir = std::make_unique<QTemporaryDir>();
    // Every path used later depends on this folder existing, so the test stops here if it could
    // not be made.
    QVERIFY(m_dir->isValid());
}

QString TestModernCli::write(const QString &name, const QByteArray &bytes)
{
    // Opening WriteOnly truncates an existing file. Comparing the written count with the size
    // catches short writes. Failure ends the whole run with qFatal rather than one row, because
    // every later comparison would rest on a bad fixture.
    QFile file(path(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the fixture %s", qPrintable(file.fileName()));
    // Returns the full path, ready to be passed to the program as an argument.
    return file.fileName();
}

void TestModernCli::modernToStandardOutput()
{
    // With no -o, modern sends the page to standard output. Standard error is compared first, so a
    // failing run shows the program's message rather than only a status.
    const ProcessRun run = runCli({QStringLiteral("modern"), write(QStringLiteral("a.kwm"), workedSchemeFile)});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QByteArray(workedPage));
}

void TestModernCli::modernToPage()
{
    const QString scheme = write(QStringLiteral("a.kwm"), workedSchemeFile);
    const QString page = path(QStringLiteral("seite.html"));
    // Both rounds must leave identical bytes. A writer that appended to or refused an existing
    // page would fail the second round.
    for (int round = 0; round < 2; ++round) { // the second time over the first page
        const ProcessRun run = runCli({QStringLiteral("modern"), scheme, QStringLiteral("-o"), page});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QByteArray());
        // contentOf reads the file back, so the page on disk is compared with the same expected
        // bytes that standard output gave in the other test.
        QCOMPARE(contentOf(page), QByteArray(workedPage));
    }
    // The scheme file is read, never written.
    QCOMPARE(contentOf(scheme), QByteArray(workedSchemeFile));
}

void TestModernCli::demoToPageAndStandardOutput()
{
    // ASCII, so the page writer's bytes and standard output's are the same.
    const QString scheme = write(QStringLiteral("a.kwm"), workedSchemeFile);
    // The demo command is run twice with the same scheme. It must print workedDemoPage on standard
    // output, and with -o print nothing and write exactly those bytes.
    const ProcessRun out = runCli({QStringLiteral("demo"), scheme});
    QCOMPARE(out.err, QByteArray());
    QCOMPARE(out.exitCode, 0);
    QCOMPARE(out.out, QByteArray(workedDemoPage));

    const QString page = path(QStringLiteral("vorschau.html"));
    const ProcessRun saved = runCli({QStringLiteral("demo"), scheme, QStringLiteral("-o"), page});
    QCOMPARE(saved.err, QByteArray());
    QCOMPARE(saved.exitCode, 0);
    QCOMPARE(saved.out, QByteArray());
    QCOMPARE(contentOf(page), QByteArray(workedDemoPage));
}

void TestModernCli::errors_data()
{
    // The command goes in its own column because errors() puts it before the arguments.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("arguments");
    // The rows use status 1 for file trouble (a scheme missing or a folder, a page that cannot be
    // created). They use 2 for misuse of the command line (missing or extra arguments, unknown
    // options).
    QTest::addColumn<int>("status");
    // Only a prefix of standard error: errors() checks startsWith, so text after it, such as more
    // of a usage line, does not fail the row.
    QTest::addColumn<QByteArray>("errorStart");

    // "%1" stands for the test folder. Where a row names a page, it lies in
    // that folder, so a call that wrote it before failing is caught.
    const QString modern = QStringLiteral("modern");
    QTest::newRow("modern: missing scheme")
        << modern << QStringList{QStringLiteral("%1/fehlt.kwm")} << 1
        << QByteArray("kolbrin-cli: Die Schemadatei \"%1/fehlt.kwm\" gibt es nicht.\n");
    // Also checks that naming a page does not make it appear when the scheme is missing; errors()
    // lists the folder afterwards.
    QTest::newRow("modern: missing scheme, page named")
        << modern << QStringList{QStringLiteral("%1/fehlt.kwm"), QStringLiteral("-o"), QStringLiteral("%1/seite.html")}
        << 1 << QByteArray("kolbrin-cli: Die Schemadatei \"%1/fehlt.kwm\" gibt es nicht.\n");
    // The folder "kein" does not exist. Besides the message, the folder listing in errors() shows
    // the program created neither the folder nor the page.
    QTest::newRow("modern: page in a missing folder")
        << modern << QStringList{QStringLiteral("%1/a.kwm"), QStringLiteral("-o"), QStringLiteral("%1/kein/seite.html")}
        << 1
        << QByteArray("kolbrin-cli: Datei \"%1/kein/seite.html\" kann nicht erstellt werden. "
                      "Datei oder Ordner nicht gefunden.\n");
    // A status-2 row whose expected text runs on into the usage line for modern.
    QTest::newRow("modern: no scheme")
        << modern << QStringList{} << 2
        << QByteArray("kolbrin-cli: Die Schemadatei fehlt.\nAufruf: kolbrin-cli modern SCHEMA [OPTIONEN] [--css] [-o SEITE]\n");
    // -o as the last argument, with nothing after it to name the page.
    QTest::newRow("modern: -o without page")
        << modern << QStringList{QStringLiteral("%1/a.kwm"), QStringLiteral("-o")} << 2
        << QByteArray("kolbrin-cli: Nach -o fehlt der Name der Seite.\n");
    // A second positional argument is rejected, quoted in full with its path substituted.
    QTest::newRow("modern: two schemes")
        << modern << QStringList{QStringLiteral("%1/a.kwm"), QStringLiteral("%1/a.kwm")} << 2
        << QByteArray("kolbrin-cli: Zu viele Argumente: \"%1/a.kwm\".\n");

    const QString check = QStringLiteral("check");
    QTest::newRow("check: missing scheme")
        << check << QStringList{QStringLiteral("%1/fehlt.kwm")} << 1
        << QByteArray("kolbrin-cli: Die Schemadatei \"%1/fehlt.kwm\" gibt es nicht.\n");
    // The test folder itself, passed where a scheme file belongs.
    QTest::newRow("check: a folder")
        << check << QStringList{QStringLiteral("%1")} << 1
        << QByteArray("kolbrin-cli: \"%1\" ist ein Ordner und keine Schemadatei.\n");
    QTest::newRow("check: no scheme")
        << check << QStringList{} << 2
        << QByteArray("kolbrin-cli: Die Schemadatei fehlt.\nAufruf: kolbrin-cli check SCHEMA [OPTIONEN]\n");
    // check takes no -o, so it is refused as an unknown option with status 2 and no page is
    // created.
    QTest::newRow("check: no page to write")
        << check << QStringList{QStringLiteral("%1/a.kwm"), QStringLiteral("-o"), QStringLiteral("%1/seite.html")} << 2
        << QByteArray("kolbrin-cli: Unbekannte Option \"-o\".\n");
}

// Each call runs next to a valid scheme a.kwm, fails with the row's status
// and message, prints nothing on standard output and leaves the test folder
// holding a.kwm alone: no page, no half-written file, no folder.
void TestModernCli::errors()
{
    QFETCH(QString, command);
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QByteArray, errorStart);

    // a.kwm is written for every row, even rows that name fehlt.kwm. The listing at the end
    // therefore always expects exactly this one file.
    write(QStringLiteral("a.kwm"), workedSchemeFile);
    // Replaces the placeholder in place, through a reference to each list element. For example
    // "%1/fehlt.kwm" becomes the temporary folder's path followed by "/fehlt.kwm".
    for (QString &argument : arguments)
        argument.replace(QStringLiteral("%1"), m_dir->path());
    // The expected message holds bytes, so the folder path is substituted as UTF-8 to match what
    // the program writes.
    errorStart.replace("%1", m_dir->path().toUtf8());

    // The command comes first, then the row's arguments.
    const ProcessRun run = runCli(QStringList{command} + arguments);
    QCOMPARE(run.exitCode, status);
    QCOMPARE(run.out, QByteArray());
    // On failure the actual standard error is printed as the message, showing what the program
    // said instead.
    QVERIFY2(run.err.startsWith(errorStart), run.err.constData());
    // Hidden entries are listed too, so a dot file or temporary file left by a half-finished write
    // would also fail the row.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("a.kwm")});
}

void TestModernCli::check_data()
{
    // The rows give status 3 whenever any printed line says "zu gering" or "nicht erhaben", and 0
    // when every line passes.
    QTest::addColumn<QByteArray>("scheme");
    QTest::addColumn<int>("status");
    // The whole of standard output, compared exactly. Ratios carry a decimal comma and two
    // decimals, and "Fl\xc3\xa4che" is written as UTF-8 bytes.
    QTest::addColumn<QByteArray>("output");

    QTest::newRow("worked example: thumb lost on the track")
        << QByteArray(workedSchemeFile) << 3
        << QByteArray("Schieber (Face #A6CAF0) gegen Leiste (Track #C0C0C0): 1,06:1, zu gering (unter 3:1)\n"
                      "Pfeil (Arrow #000000) gegen Fl\xc3\xa4" "che (Face #A6CAF0): 12,32:1, ausreichend (mindestens 3:1)\n"
                      "Kanten (Highlight #FFFFFF, 3DLight #FFFBF0, Face #A6CAF0, Shadow #808080, Darkshadow "
                      "#000080): erhaben (hell nach dunkel geordnet)\n");
    // Face white, track black, arrow black: 21:1 twice.
    QTest::newRow("both reach 3:1") << schemeFile("0", "0", "16777215") << 0
                                    << QByteArray("Schieber (Face #FFFFFF) gegen Leiste (Track #000000): 21,00:1, "
                                                  "ausreichend (mindestens 3:1)\n"
                                                  "Pfeil (Arrow #000000) gegen Fl\xc3\xa4" "che (Face #FFFFFF): 21,00:1, "
                                                  "ausreichend (mindestens 3:1)\n"
                                                  + raisedLine("#FFFFFF"));
    // Face #6D6D6D on a #242424 track reaches 3:1 by a hair; an arrow of
    // #1B1B1B on a #666666 face misses it by a hair.
    QTest::newRow("arrow a hair below")
        << schemeFile("1776411", "2368548", "6710886") << 3
        << QByteArray("Schieber (Face #666666) gegen Leiste (Track #242424): 2,70:1, zu gering (unter 3:1)\n"
                      "Pfeil (Arrow #1B1B1B) gegen Fl\xc3\xa4" "che (Face #666666): 2,99:1, zu gering (unter 3:1)\n"
                      + raisedLine("#666666"));
    // With the hair-below row this pins the threshold from both sides: a pair printed as 3,00:1 is
    // enough, 2,99:1 is not. The scheme numbers are greys, so their byte order does not change the
    // colour shown.
    QTest::newRow("thumb a hair above")
        << schemeFile("0", "2368548", "7171437") << 0
        << QByteArray("Schieber (Face #6D6D6D) gegen Leiste (Track #242424): 3,00:1, ausreichend (mindestens 3:1)\n"
                      "Pfeil (Arrow #000000) gegen Fl\xc3\xa4" "che (Face #6D6D6D): 4,05:1, ausreichend (mindestens 3:1)\n"
                      + raisedLine("#6D6D6D"));
    // Both pairs reach 3:1, but light edges darker than the face look sunken.
    QTest::newRow("contrast met, edges flat")
        << schemeFile("0", "2368548", "7171437", "0") << 3
        << QByteArray("Schieber (Face #6D6D6D) gegen Leiste (Track #242424): 3,00:1, ausreichend (mindestens 3:1)\n"
                      "Pfeil (Arrow #000000) gegen Fl\xc3\xa4" "che (Face #6D6D6D): 4,05:1, ausreichend (mindestens 3:1)\n"
                      "Kanten (Highlight #000000, 3DLight #000000, Face #6D6D6D, Shadow #000000, Darkshadow "
                      "#000000): nicht erhaben (nicht hell nach dunkel geordnet)\n");
    // The flat look: hover and active against the track too (a chosen hover
    // that fails), then every pair of the automatic dark variant.
    QTest::newRow("flat, chosen hover lost on the track, dark variant")
        << schemeFile("0", "0", "16777215") + "[Vorlind Kolbrin Optionen]\r\nLook=flat\r\nHover=2368548\r\nDark=auto\r\n"
        << 3
        << QByteArray("Schieber (Face #FFFFFF) gegen Leiste (Track #000000): 21,00:1, ausreichend (mindestens 3:1)\n"
                      "Pfeil (Arrow #000000) gegen Fl\xc3\xa4" "che (Face #FFFFFF): 21,00:1, ausreichend (mindestens 3:1)\n"
                      "Schieber unter dem Zeiger (Hover #242424) gegen Leiste (Track #000000): 1,35:1, zu gering (unter 3:1)\n"
                      "Gezogener Schieber (Active #CACACA) gegen Leiste (Track #000000): 12,81:1, ausreichend (mindestens 3:1)\n"
                      "Dunkel: Schieber (Face #777777) gegen Leiste (Track #2E2E2E): 3,03:1, ausreichend (mindestens 3:1)\n"
                      "Dunkel: Pfeil (Arrow #000000) gegen Fl\xc3\xa4" "che (Face #777777): 4,68:1, ausreichend (mindestens 3:1)\n"
                      "Dunkel: Schieber unter dem Zeiger (Hover #8F8F8F) gegen Leiste (Track #2E2E2E): 4,19:1, "
                      "ausreichend (mindestens 3:1)\n"
                      "Dunkel: Gezogener Schieber (Active #A8A8A8) gegen Leiste (Track #2E2E2E): 5,71:1, "
                      "ausreichend (mindestens 3:1)\n"
                      + raisedLine("#FFFFFF"));
    // The default scheme through the classic table: face and track are the
    // same grey there.
    QTest::newRow("default scheme, system colours")
        << QByteArray("[Vorlind Kolbrin Farbschema]\r\nArrow=-16777198\r\nScrollbar=-16777216\r\n"
                      "Face=-16777201\r\n")
        << 3
        << QByteArray("Schieber (Face #C0C0C0) gegen Leiste (Track #C0C0C0): 1,00:1, zu gering (unter 3:1)\n"
                      "Pfeil (Arrow #000000) gegen Fl\xc3\xa4" "che (Face #C0C0C0): 11,54:1, ausreichend (mindestens 3:1)\n"
                      "Kanten (Highlight #000000, 3DLight #000000, Face #C0C0C0, Shadow #000000, Darkshadow "
                      "#000000): nicht erhaben (nicht hell nach dunkel geordnet)\n");
}

// check reports its findings on standard output. Standard error must stay empty even when the
// status is 3, so a failed contrast is not treated as an error of the program.
void TestModernCli::check()
{
    QFETCH(QByteArray, scheme);
    QFETCH(int, status);
    QFETCH(QByteArray, output);

    // The scheme is always written as s.kwm, and its path is the only argument after check.
    const ProcessRun run = runCli({QStringLiteral("check"), write(QStringLiteral("s.kwm"), scheme)});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.out, output);
    QCOMPARE(run.exitCode, status);
}

namespace {

// The exact start of a modern page, up to the opened style element. It is used both to cut the
// rules out of workedPage and to build a whole page around other rules.
const QByteArray modernHead("<!doctype html>\n"
                            "<html lang=\"de\">\n"
                            "  <head>\n"
                            "    <meta charset=\"utf-8\" />\n"
                            "    <title>Bildlaufleisten f&uuml;r heutige Browser</title>\n"
                            "    <style>\n");
// The exact end of the page, from the closing style element on.
const QByteArray modernTail("    </style>\n  </head>\n  <body></body>\n</html>\n");

// Rules as the page's style element holds them, six spaces in, and back.
QByteArray inPage(const QByteArray &rules)
{
    // Indents each non-empty line by six spaces, leaving empty lines empty. Splitting text that
    // ends in '\n' gives a last empty piece, and the extra '\n' it adds is chopped off. For
    // example "a {\n}\n" becomes "      a {\n      }\n".
    QByteArray text;
    for (const QByteArray &line : rules.split('\n'))
        text += (line.isEmpty() ? QByteArray() : "      " + line) + '\n';
    return text.chopped(1);
}

QByteArray outOfPage(const QByteArray &rules)
{
    // The reverse of inPage: drops the first six characters of each line whatever they are, so it
    // expects every non-empty line to carry exactly that indent. Empty lines stay empty, and the
    // final chop removes the surplus newline the same way.
    QByteArray text;
    for (const QByteArray &line : rules.split('\n'))
        text += line.mid(6) + '\n';
    return text.chopped(1);
}

QByteArray withOptions(const QByteArray &options)
{
    // Puts an options section after the worked scheme; the options passed in must bring their own
    // CRLF line endings.
    return QByteArray(workedSchemeFile) + "[Vorlind Kolbrin Optionen]\r\n" + options;
}

} // namespace

void TestModernCli::optionsFromFileAndFlags_data()
{
    QTest::addColumn<QByteArray>("scheme");
    // badValues and setWritesTheFile use the same placeholder scheme, but here the arguments are
    // passed unchanged.
    QTest::addColumn<QStringList>("arguments"); // after the command and the scheme
    QTest::addColumn<QByteArray>("output");

    // workedPage is a character array, so its sizeof counts the terminating NUL; one is taken off.
    // Cutting modernHead.size() from the front and modernTail.size() from the back leaves the
    // style rules, and outOfPage removes their indent. This assumes workedPage starts with
    // modernHead and ends with modernTail.
    const QByteArray defaultRules = outOfPage(
        QByteArray(workedPage).mid(modernHead.size(), qsizetype(sizeof workedPage - 1) - modernHead.size() - modernTail.size()));
    const QByteArray flat8 = "Look=flat\r\nWidth=8\r\nRadius=4\r\n";
    // In the file, Hover=255 and Active=128 are the forms that the "#RGB and #RRGGBB" row passes
    // as #f00 and #800000, since both rows must give workedFlat12Rules.
    const QByteArray flat12 = "Look=flat\r\nWidth=12\r\nRadius=6\r\nGap=2\r\nHover=255\r\nActive=128\r\n";

    // --css prints only the rules, without the page around them.
    QTest::newRow("--css: the page's rules alone") << QByteArray(workedSchemeFile) << QStringList{"--css"}
                                                    << defaultRules;
    QTest::newRow("flags") << QByteArray(workedSchemeFile)
                           << QStringList{"--look", "flat", "--width", "8", "--radius", "4", "--css"}
                           << QByteArray(workedFlat8Rules);
    QTest::newRow("the file's options") << withOptions(flat8) << QStringList{"--css"} << QByteArray(workedFlat8Rules);
    QTest::newRow("the file's options, chosen colours") << withOptions(flat12) << QStringList{"--css"}
                                                        << QByteArray(workedFlat12Rules);
    // Flags win over the file: --hover auto and --active auto return the file's chosen colours to
    // automatic, and --gap 0 overrides Gap=2. The result equals the plain flat8 rules.
    QTest::newRow("flags over the file's options")
        << withOptions(flat12)
        << QStringList{"--css", "--width", "8", "--radius", "4", "--gap", "0", "--hover", "auto", "--active", "auto"}
        << QByteArray(workedFlat8Rules);
    // #f00 must act exactly like #FF0000, so both the three-digit form and lower-case digits are
    // accepted.
    QTest::newRow("#RGB and #RRGGBB") << QByteArray(workedSchemeFile)
                                      << QStringList{"--look", "flat", "--width", "12", "--radius", "6", "--gap", "2",
                                                     "--hover", "#f00", "--active", "#800000", "--css"}
                                      << QByteArray(workedFlat12Rules);
    QTest::newRow("classic, 24 px") << QByteArray(workedSchemeFile)
                                    << QStringList{"--css", "--width", "24", "--radius", "4", "--hover", "#FF0000"}
                                    << QByteArray(workedClassic24Rules);
    // Dark comes from the file and the look from a flag, so the two sources combine rather than
    // one replacing the other.
    QTest::newRow("automatic dark variant") << withOptions("Dark=auto\r\n") << QStringList{"--look", "flat", "--css"}
                                            << QByteArray(workedFlatDarkRules);
    // --dark none cancels the file's Dark=auto.
    QTest::newRow("--dark none over the file") << withOptions(flat8 + "Dark=auto\r\n") << QStringList{"--dark", "none", "--css"}
                                               << QByteArray(workedFlat8Rules);
    // Without --css the full page is printed, which the row rebuilds from head, indented rules and
    // tail.
    QTest::newRow("the page around them") << withOptions(flat8) << QStringList{}
                                          << modernHead + inPage(workedFlat8Rules) + modernTail;
}

void TestModernCli::optionsFromFileAndFlags()
{
    QFETCH(QByteArray, scheme);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, output);
    // The scheme path is always the first argument after the command, and the row's arguments
    // follow it.
    const QString file = write(QStringLiteral("a.kwm"), scheme);
    const ProcessRun run = runCli(QStringList{QStringLiteral("modern"), file} + arguments);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.out, output);
    QCOMPARE(run.exitCode, 0);
    // contentOf(file) must still equal the row's scheme: modern only reads the file, even when
    // options come from it.
    QCOMPARE(contentOf(file), scheme); // read, never written
}

void TestModernCli::setWritesTheFile_data()
{
    // An empty column means set gets the path of a file that does not exist and must create it.
    QTest::addColumn<QByteArray>("before"); // empty: no file yet
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("after");

    // Colours are stored as integers with the last hex pair in the highest byte: #3366CC becomes
    // 0xCC6633, that is 13395507, and #000 becomes 0. Only colour flags are given, so no options
    // section is written. The keys not named keep the default scheme's values.
    QTest::newRow("a missing file starts from the default scheme")
        << QByteArray() << QStringList{"--face", "#3366CC", "--background", "#000"}
        << QByteArray("[Vorlind Kolbrin Farbschema]\r\nArrow=-16777198\r\nScrollbar=-16777216\r\nDLight=-16777194\r\n"
                      "Highlight=-16777196\r\nDarkshadow=-16777195\r\nShadow=-16777200\r\nFace=13395507\r\n"
                      "Background=0\r\n");
    // Each value reverses its hex pairs, for example #010203 becomes 0x030201, that is 197121.
    // --track writes the Scrollbar key and --3dlight writes DLight.
    QTest::newRow("every colour")
        << QByteArray(workedSchemeFile)
        << QStringList{"--arrow", "#010203", "--track", "#040506", "--3dlight", "#070809", "--highlight", "#0A0B0C",
                       "--darkshadow", "#0D0E0F", "--shadow", "#101112", "--face", "#131415", "--background", "#161718"}
        << QByteArray("[Vorlind Kolbrin Farbschema]\r\nArrow=197121\r\nScrollbar=394500\r\nDLight=591879\r\n"
                      "Highlight=789258\r\nDarkshadow=986637\r\nShadow=1184016\r\nFace=1381395\r\n"
                      "Background=1578774\r\n");
    // Once any option is set, all seven option keys are written. Gap=0 and Active=auto appear
    // although no flag named them, and #F00 is stored as 255.
    QTest::newRow("options")
        << QByteArray(workedSchemeFile)
        << QStringList{"--look", "flat", "--width", "8", "--radius", "4", "--hover", "#F00", "--dark", "auto"}
        << withOptions("Look=flat\r\nWidth=8\r\nRadius=4\r\nGap=0\r\nHover=255\r\nActive=auto\r\nDark=auto\r\n");
    // Returning to the default values keeps the section and writes every default in it, rather
    // than removing the section.
    QTest::newRow("back to the defaults: the section stays, with them")
        << withOptions("Look=flat\r\nWidth=8\r\n")
        << QStringList{"--look", "classic", "--width", "16"}
        << withOptions("Look=classic\r\nWidth=16\r\nRadius=0\r\nGap=0\r\nHover=auto\r\nActive=auto\r\nDark=none\r\n");
    // The accepted bounds follow from these rows: width 2 to 64, radius up to half the width, and
    // gap up to half the width minus one, in integer division. So width 64 allows radius 32 and
    // gap 31, width 13 allows 6 and 5, and width 2 allows gap 0.
    QTest::newRow("narrowest width") << QByteArray(workedSchemeFile) << QStringList{"--width", "2"}
        << withOptions("Look=classic\r\nWidth=2\r\nRadius=0\r\nGap=0\r\nHover=auto\r\nActive=auto\r\nDark=none\r\n");
    QTest::newRow("widest width, its largest radius") << QByteArray(workedSchemeFile) << QStringList{"--width", "64", "--radius", "32"}
        << withOptions("Look=classic\r\nWidth=64\r\nRadius=32\r\nGap=0\r\nHover=auto\r\nActive=auto\r\nDark=none\r\n");
    QTest::newRow("widest width, its largest gap") << QByteArray(workedSchemeFile) << QStringList{"--width", "64", "--gap", "31"}
        << withOptions("Look=classic\r\nWidth=64\r\nRadius=0\r\nGap=31\r\nHover=auto\r\nActive=auto\r\nDark=none\r\n");
    QTest::newRow("radius and gap 0") << QByteArray(workedSchemeFile) << QStringList{"--width", "8", "--radius", "0", "--gap", "0"}
        << withOptions("Look=classic\r\nWidth=8\r\nRadius=0\r\nGap=0\r\nHover=auto\r\nActive=auto\r\nDark=none\r\n");
    QTest::newRow("odd width, largest radius and gap") << QByteArray(workedSchemeFile) << QStringList{"--width", "13", "--radius", "6", "--gap", "5"}
        << withOptions("Look=classic\r\nWidth=13\r\nRadius=6\r\nGap=5\r\nHover=auto\r\nActive=auto\r\nDark=none\r\n");
    // No flags given, so the file keeps every byte it had.
    QTest::newRow("nothing to set: the file as it was")
        << QByteArray(workedSchemeFile) << QStringList{} << QByteArray(workedSchemeFile);
    // The other file's colours are copied into a third section after the options, and Dark=file
    // with DarkFile records where they came from. The path is the substituted placeholder.
    QTest::newRow("a dark variant from another file")
        << QByteArray(workedSchemeFile) << QStringList{"--dark", "%1/nacht.kwm"}
        << withOptions("Look=classic\r\nWidth=16\r\nRadius=0\r\nGap=0\r\nHover=auto\r\nActive=auto\r\nDark=file\r\n"
                       "DarkFile=%1/nacht.kwm\r\n"
                       "[Vorlind Kolbrin Dunkles Farbschema]\r\nArrow=16777215\r\nScrollbar=0\r\nDLight=16777215\r\n"
                       "Highlight=16777215\r\nDarkshadow=0\r\nShadow=0\r\nFace=8421504\r\nBackground=16777215\r\n");
}

void TestModernCli::setWritesTheFile()
{
    QFETCH(QByteArray, before);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, after);
    // nacht.kwm is written for every row. Its colours are the ones the dark-variant row expects to
    // see copied.
    write(QStringLiteral("nacht.kwm"), schemeFile("16777215", "0", "8421504"));
    // With no bytes given, only the path is built, so the file does not exist before set runs.
    const QString file = before.isEmpty() ? path(QStringLiteral("s.kwm")) : write(QStringLiteral("s.kwm"), before);
    for (QString &argument : arguments)
        argument.replace(QStringLiteral("%1"), m_dir->path());
    // The substituted path appears inside the file's bytes, so the expected content is substituted
    // as UTF-8.
    after.replace("%1", m_dir->path().toUtf8());
    const ProcessRun run = runCli(QStringList{QStringLiteral("set"), file} + arguments);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.out, QByteArray());
    // set prints nothing on either stream when it succeeds; success shows only in the file.
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(contentOf(file), after);
}

void TestModernCli::badValues_data()
{
    // badValues inserts the scheme's path after the command, so these rows omit it.
    QTest::addColumn<QStringList>("arguments"); // the command, then what follows the scheme
    QTest::addColumn<QByteArray>("scheme");     // the scheme file a.kwm
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("errorStart");

    const QByteArray worked(workedSchemeFile);
    // Only the first two rows carry the start of the usage line in their expected prefix. The
    // others check just the message line.
    QTest::newRow("width below 2") << QStringList{"modern", "--width", "1"} << worked << 2
                                   << QByteArray("kolbrin-cli: --width nimmt eine ganze Zahl von 2 bis 64 (Pixel), nicht \"1\".\n"
                                                 "Aufruf: kolbrin-cli modern ");
    QTest::newRow("width above 64") << QStringList{"set", "--width", "65"} << worked << 2
                                    << QByteArray("kolbrin-cli: --width nimmt eine ganze Zahl von 2 bis 64 (Pixel), nicht \"65\".\n"
                                                  "Aufruf: kolbrin-cli set ");
    QTest::newRow("radius below 0") << QStringList{"check", "--radius", "-1"} << worked << 2
                                    << QByteArray("kolbrin-cli: --radius nimmt eine ganze Zahl von 0 bis 32 (Pixel), nicht \"-1\".\n");
    // The fixed ranges (radius 0 to 32, gap 0 to 31) are those of the widest width. Combined
    // limits for a given width use the second message form further down.
    QTest::newRow("radius above half the widest") << QStringList{"set", "--radius", "33"} << worked << 2
                                                  << QByteArray("kolbrin-cli: --radius nimmt eine ganze Zahl von 0 bis 32 (Pixel), nicht \"33\".\n");
    QTest::newRow("gap below 0") << QStringList{"demo", "--gap", "-1"} << worked << 2
                                 << QByteArray("kolbrin-cli: --gap nimmt eine ganze Zahl von 0 bis 31 (Pixel), nicht \"-1\".\n");
    QTest::newRow("gap above the widest's") << QStringList{"modern", "--gap", "32"} << worked << 2
                                            << QByteArray("kolbrin-cli: --gap nimmt eine ganze Zahl von 0 bis 31 (Pixel), nicht \"32\".\n");
    QTest::newRow("width no number") << QStringList{"set", "--width", "8px"} << worked << 2
                                     << QByteArray("kolbrin-cli: --width nimmt eine ganze Zahl von 2 bis 64 (Pixel), nicht \"8px\".\n");
    QTest::newRow("width missing") << QStringList{"set", "--width"} << worked << 2
                                   << QByteArray("kolbrin-cli: Nach --width fehlt der Wert.\n");
    QTest::newRow("unknown look") << QStringList{"demo", "--look", "rund"} << worked << 2
                                  << QByteArray("kolbrin-cli: --look nimmt classic oder flat, nicht \"rund\".\n");
    QTest::newRow("hover no colour") << QStringList{"modern", "--hover", "red"} << worked << 2
                                     << QByteArray("kolbrin-cli: --hover nimmt auto oder eine Farbe als #RRGGBB oder #RGB, "
                                                   "nicht \"red\".\n");
    QTest::newRow("active of five digits") << QStringList{"check", "--active", "#12345"} << worked << 2
                                           << QByteArray("kolbrin-cli: --active nimmt auto oder eine Farbe als #RRGGBB oder "
                                                         "#RGB, nicht \"#12345\".\n");
    QTest::newRow("colour no colour") << QStringList{"set", "--face", "3366CC"} << worked << 2
                                      << QByteArray("kolbrin-cli: --face nimmt eine Farbe als #RRGGBB oder #RGB, nicht "
                                                    "\"3366CC\".\n");
    QTest::newRow("colour flag only for set") << QStringList{"modern", "--face", "#3366CC"} << worked << 2
                                              << QByteArray("kolbrin-cli: Unbekannte Option \"--face\".\n");
    QTest::newRow("radius above half the width") << QStringList{"set", "--width", "8", "--radius", "5"} << worked << 2
                                                 << QByteArray("kolbrin-cli: --radius: Die Rundung (5) darf bei einer Breite "
                                                               "von 8 Pixeln h\xc3\xb6" "chstens 4 Pixel betragen.\n");
    // Here the width flag is named, not the radius. The file's Radius=8 is fine on its own, but
    // the new width of 8 allows at most 4.
    QTest::newRow("a width the file's radius does not fit")
        << QStringList{"modern", "--width", "8"} << withOptions("Radius=8\r\n") << 2
        << QByteArray("kolbrin-cli: --width: Die Rundung (8) darf bei einer Breite von 8 Pixeln h\xc3\xb6"
                      "chstens 4 Pixel betragen.\n");
    QTest::newRow("gap leaves no thumb") << QStringList{"set", "--width", "8", "--gap", "4"} << worked << 2
                                         << QByteArray("kolbrin-cli: --gap: Der Abstand (4) darf bei einer Breite von 8 "
                                                       "Pixeln h\xc3\xb6" "chstens 3 Pixel betragen.\n");
    QTest::newRow("radius one above an odd width's") << QStringList{"set", "--width", "13", "--radius", "7"} << worked << 2
                                                     << QByteArray("kolbrin-cli: --radius: Die Rundung (7) darf bei einer Breite "
                                                                   "von 13 Pixeln h\xc3\xb6" "chstens 6 Pixel betragen.\n");
    QTest::newRow("gap one above an odd width's") << QStringList{"check", "--width", "13", "--gap", "6"} << worked << 2
                                                  << QByteArray("kolbrin-cli: --gap: Der Abstand (6) darf bei einer Breite von 13 "
                                                                "Pixeln h\xc3\xb6" "chstens 5 Pixel betragen.\n");
    // At width 2 the gap limit is 2/2 - 1 = 0, so even a gap of 1 is refused.
    QTest::newRow("any gap at the narrowest width") << QStringList{"set", "--width", "2", "--gap", "1"} << worked << 2
                                                    << QByteArray("kolbrin-cli: --gap: Der Abstand (1) darf bei einer Breite von 2 "
                                                                  "Pixeln h\xc3\xb6" "chstens 0 Pixel betragen.\n");
    // A missing dark-variant file counts as file trouble, status 1, like any missing scheme.
    QTest::newRow("dark from a missing file") << QStringList{"set", "--dark", "%1/fehlt.kwm"} << worked << 1
                                              << QByteArray("kolbrin-cli: Die Schemadatei \"%1/fehlt.kwm\" gibt es nicht.\n");
    // An empty scheme column makes badValues pass "-" as the scheme. For set this is refused with
    // status 2.
    QTest::newRow("set on standard input") << QStringList{"set", "--look", "flat"} << QByteArray() << 2
                                           << QByteArray("kolbrin-cli: set schreibt eine Schemadatei und liest nicht von "
                                                         "der Standardeingabe.\n");
}

// Nothing is written: the scheme keeps its bytes, no page appears.
void TestModernCli::badValues()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, scheme);
    QFETCH(int, status);
    QFETCH(QByteArray, errorStart);
    // Only rows with scheme bytes get a.kwm. The others pass "-" and leave the folder empty.
    const QString file = scheme.isEmpty() ? QStringLiteral("-") : write(QStringLiteral("a.kwm"), scheme);
    for (QString &argument : arguments)
        argument.replace(QStringLiteral("%1"), m_dir->path());
    errorStart.replace("%1", m_dir->path().toUtf8());
    // Puts the scheme right after the command, ahead of the row's flags.
    arguments.insert(1, file);
    // modern and demo also get a page in the test folder, so a page written before the failure
    // shows up in the listing. check refuses -o, and set was not given one.
    if (arguments.first() != u"check" && arguments.first() != u"set")
        arguments << QStringLiteral("-o") << path(QStringLiteral("seite.html"));
    const ProcessRun run = runCli(arguments);
    QCOMPARE(run.exitCode, status);
    QCOMPARE(run.out, QByteArray());
    QVERIFY2(run.err.startsWith(errorStart), run.err.constData());
    // Skipped for "-", where there is no file to read back.
    if (!scheme.isEmpty())
        QCOMPARE(contentOf(file), scheme);
    // The folder must hold a.kwm alone, or nothing when the scheme came as "-", so neither a page
    // nor any other file was created.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             scheme.isEmpty() ? QStringList() : QStringList{QStringLiteral("a.kwm")});
}

// Makes a main that creates a QCoreApplication without a GUI and runs every test slot. The moc
// include is needed because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestModernCli)
#include "tst_moderncli.moc"
