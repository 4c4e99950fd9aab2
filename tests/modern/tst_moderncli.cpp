// kolbrin-cli modern and check as a script sees them: the bytes on standard
// output and standard error, the files, the exit status.
#include "processrun.h"
#include "testfiles.h"
#include "workeddemo.h"
#include "workedpage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

ProcessRun runCli(const QStringList &arguments)
{
    // Runs the program named by KOLBRIN_CLI and passes runProcess a 30000 ms timeout.
    return runProcess(QStringLiteral(KOLBRIN_CLI), arguments, {.timeoutMs = 30000});
}

// White light edges and black shadows look raised around any face.
QByteArray schemeFile(const QByteArray &arrow, const QByteArray &track, const QByteArray &face,
                      const QByteArray &lightEdges = "16777215")
{
    // Lines come in field order with CRLF. DLight and Highlight share lightEdges, whose default
    // 16777215 is white; Darkshadow and Shadow are fixed at 0. For example, schemeFile("0", "0",
    // "16777215") is a white face on a black track with a black arrow.
    return "[Vorlind Kolbrin Farbschema]\r\nArrow=" + arrow + "\r\nScrollbar=" + track + "\r\nDLight="
        + lightEdges + "\r\nHighlight=" + lightEdges + "\r\nDarkshadow=0\r\nShadow=0\r\nFace=" + face
        + "\r\nBackground=16777215\r\n";
}

QByteArray raisedLine(const char *face)
{
    // Builds the edge line that check prints for a schemeFile scheme with default light edges;
    // only the face, passed already formatted as #RRGGBB, varies.
    return QByteArray("Kanten (Highlight #FFFFFF, 3DLight #FFFFFF, Face ") + face
        + ", Shadow #000000, Darkshadow #000000): erhaben (hell nach dunkel geordnet)\n";
}

} // namespace

class TestModernCli : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void modernToStandardOutput();
    void modernToPage();
    void errors_data();
    void errors();
    void demoToPageAndStandardOutput();
    void check_data();
    void check();

private:
    QString write(const QString &name, const QByteArray &bytes);
    QString path(const QString &name) const { return m_dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestModernCli::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

QString TestModernCli::write(const QString &name, const QByteArray &bytes)
{
    QFile file(path(name));
    // A short write counts as a failure too, and qFatal ends the whole run at once rather than
    // letting a test run against a missing fixture.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the fixture %s", qPrintable(file.fileName()));
    // Returns the full path, which callers hand straight to the program.
    return file.fileName();
}

void TestModernCli::modernToStandardOutput()
{
    // With no -o, the page goes to standard output equal to workedPage byte for byte, and standard
    // error stays empty.
    const ProcessRun run = runCli({QStringLiteral("modern"), write(QStringLiteral("a.kwm"), workedSchemeFile)});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QByteArray(workedPage));
}

void TestModernCli::modernToPage()
{
    const QString scheme = write(QStringLiteral("a.kwm"), workedSchemeFile);
    const QString page = path(QStringLiteral("seite.html"));
    for (int round = 0; round < 2; ++round) { // the second time over the first page
        const ProcessRun run = runCli({QStringLiteral("modern"), scheme, QStringLiteral("-o"), page});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        // With -o nothing is printed; in the second round the existing page must be replaced, not
        // appended to or refused.
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(contentOf(page), QByteArray(workedPage));
    }
    // The scheme file is read, never written.
    QCOMPARE(contentOf(scheme), QByteArray(workedSchemeFile));
}

void TestModernCli::demoToPageAndStandardOutput()
{
    // ASCII, so the page writer's bytes and standard output's are the same.
    const QString scheme = write(QStringLiteral("a.kwm"), workedSchemeFile);
    const ProcessRun out = runCli({QStringLiteral("demo"), scheme});
    QCOMPARE(out.err, QByteArray());
    QCOMPARE(out.exitCode, 0);
    QCOMPARE(out.out, QByteArray(workedDemoPage));

    const QString page = path(QStringLiteral("vorschau.html"));
    // The same page saved with -o, with standard output left empty.
    const ProcessRun saved = runCli({QStringLiteral("demo"), scheme, QStringLiteral("-o"), page});
    QCOMPARE(saved.err, QByteArray());
    QCOMPARE(saved.exitCode, 0);
    QCOMPARE(saved.out, QByteArray());
    QCOMPARE(contentOf(page), QByteArray(workedDemoPage));
}

void TestModernCli::errors_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("arguments");
    // Per the rows below, status 1 marks a run that failed on a file and 2 a wrong call.
    QTest::addColumn<int>("status");
    // errors() only checks that standard error starts with this text.
    QTest::addColumn<QByteArray>("errorStart");

    // "%1" stands for the test folder. Where a row names a page, it lies in
    // that folder, so a call that wrote it before failing is caught.
    const QString modern = QStringLiteral("modern");
    QTest::newRow("modern: missing scheme")
        << modern << QStringList{QStringLiteral("%1/fehlt.kwm")} << 1
        << QByteArray("kolbrin-cli: Die Schemadatei \"%1/fehlt.kwm\" gibt es nicht.\n");
    // The page is named but the scheme is missing, so the run must fail before the page exists.
    QTest::newRow("modern: missing scheme, page named")
        << modern << QStringList{QStringLiteral("%1/fehlt.kwm"), QStringLiteral("-o"), QStringLiteral("%1/seite.html")}
        << 1 << QByteArray("kolbrin-cli: Die Schemadatei \"%1/fehlt.kwm\" gibt es nicht.\n");
    // a.kwm exists here, so the only failure is the page's missing folder.
    QTest::newRow("modern: page in a missing folder")
        << modern << QStringList{QStringLiteral("%1/a.kwm"), QStringLiteral("-o"), QStringLiteral("%1/kein/seite.html")}
        << 1
        << QByteArray("kolbrin-cli: Datei \"%1/kein/seite.html\" kann nicht erstellt werden. "
                      "No such file or directory.\n");
    // A missing argument adds the command's usage line after the message.
    QTest::newRow("modern: no scheme")
        << modern << QStringList{} << 2
        << QByteArray("kolbrin-cli: Die Schemadatei fehlt.\nAufruf: kolbrin-cli modern SCHEMA [-o SEITE]\n");
    QTest::newRow("modern: -o without page")
        << modern << QStringList{QStringLiteral("%1/a.kwm"), QStringLiteral("-o")} << 2
        << QByteArray("kolbrin-cli: Nach -o fehlt der Name der Seite.\n");
    // A second positional argument is rejected, and the message quotes it.
    QTest::newRow("modern: two schemes")
        << modern << QStringList{QStringLiteral("%1/a.kwm"), QStringLiteral("%1/a.kwm")} << 2
        << QByteArray("kolbrin-cli: Zu viele Argumente: \"%1/a.kwm\".\n");

    const QString check = QStringLiteral("check");
    QTest::newRow("check: missing scheme")
        << check << QStringList{QStringLiteral("%1/fehlt.kwm")} << 1
        << QByteArray("kolbrin-cli: Die Schemadatei \"%1/fehlt.kwm\" gibt es nicht.\n");
    QTest::newRow("check: a folder")
        << check << QStringList{QStringLiteral("%1")} << 1
        << QByteArray("kolbrin-cli: \"%1\" ist ein Ordner und keine Schemadatei.\n");
    QTest::newRow("check: no scheme")
        << check << QStringList{} << 2
        << QByteArray("kolbrin-cli: Die Schemadatei fehlt.\nAufruf: kolbrin-cli check SCHEMA\n");
    // check takes no -o; it reports an unknown option with status 2.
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

    write(QStringLiteral("a.kwm"), workedSchemeFile);
    // The placeholders are filled in here because the folder's path is known only after init.
    for (QString &argument : arguments)
        argument.replace(QStringLiteral("%1"), m_dir->path());
    // errorStart is bytes, so the path goes in as UTF-8.
    errorStart.replace("%1", m_dir->path().toUtf8());

    const ProcessRun run = runCli(QStringList{command} + arguments);
    QCOMPARE(run.exitCode, status);
    QCOMPARE(run.out, QByteArray());
    // On a mismatch, QVERIFY2 prints the standard error actually received.
    QVERIFY2(run.err.startsWith(errorStart), run.err.constData());
    // Hidden entries are listed too, so a dot-named temporary file left by a failed write would
    // fail the row.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("a.kwm")});
}

void TestModernCli::check_data()
{
    QTest::addColumn<QByteArray>("scheme");
    QTest::addColumn<int>("status");
    // Keys that a file leaves out read as 0, which is black. The last row gives only Arrow,
    // Scrollbar and Face, so its edges print #000000 and are not raised.
    QTest::addColumn<QByteArray>("output");

    // Status is 3 when the thumb or the arrow falls below 3:1 or the edges are not raised, and 0
    // when all three pass. Colours print as #RRGGBB with red from the lowest byte, so Face
    // 15780518, which is 0xF0CAA6, prints as #A6CAF0.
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
    // Face #6D6D6D on track #242424 gives exactly 3,00:1 and passes, so 3:1 itself is enough.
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

void TestModernCli::check()
{
    QFETCH(QByteArray, scheme);
    QFETCH(int, status);
    QFETCH(QByteArray, output);

    // Each row's scheme is written to s.kwm. Standard output must match exactly and standard error
    // stay empty, whatever the status.
    const ProcessRun run = runCli({QStringLiteral("check"), write(QStringLiteral("s.kwm"), scheme)});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.out, output);
    QCOMPARE(run.exitCode, status);
}

QTEST_GUILESS_MAIN(TestModernCli)
#include "tst_moderncli.moc"
