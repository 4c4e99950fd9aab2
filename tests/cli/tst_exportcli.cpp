// kolbrin-cli export and import of tokens as a script sees them: each form
// on standard output and through -o in the same bytes, css as modern --css
// writes it, a wrong --format refused before anything is written, and
// tokens exported and imported back to the same scheme file.
#include "processrun.h"
#include "workedpage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs kolbrin-cli with the given arguments and a 30-second deadline that only guards against a
// hang. Every other option keeps its default, so no working directory or environment is set, and
// each test passes absolute paths.
ProcessRun runCli(const QStringList &arguments)
{
    return runProcess(QStringLiteral(KOLBRIN_CLI), arguments, {.timeoutMs = 30000});
}

// Returns the file's bytes, or an empty array if it cannot be opened, so a missing output file
// shows up as a failed comparison rather than an error here.
QByteArray readAll(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Each test function writes its fixtures into a temporary directory of its own, made fresh by
// init. Each call goes through runCli as a separate process, and the results are checked only by
// exit code, standard output, standard error and the files it leaves.
class TestExportCli : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void formsToStandardOutputAndFile_data();
    void formsToStandardOutputAndFile();
    void cssIsModernCss();
    void badCalls_data();
    void badCalls();
    void tokensBackToTheScheme_data();
    void tokensBackToTheScheme();
    void badTokens();

private:
    // Writes a fixture into the temporary directory and returns its full path.
    QString write(const QString &name, const QByteArray &bytes);
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // Replaced in init before every test function; dropping the old QTemporaryDir removes the
    // previous directory.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestExportCli::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

QString TestExportCli::write(const QString &name, const QByteArray &bytes)
{
    QFile file(path(name));
    // A short write counts as a failure too, and qFatal stops the whole test program, since no
    // test can go on without its fixture.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the fixture %s", qPrintable(file.fileName()));
    return file.fileName();
}

// start is the exact opening of the output and contains a fragment further in. The "SCSS" row
// passes the form in upper case, so the form name is matched regardless of case.
void TestExportCli::formsToStandardOutputAndFile_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QByteArray>("contains");
    QTest::newRow("css") << "css" << QByteArray("@media (forced-colors: none) {\n") << QByteArray("#a6caf0");
    QTest::newRow("vars") << "vars" << QByteArray("html {\n  --kolbrin-thumb: #a6caf0;\n")
                          << QByteArray("var(--kolbrin-thumb)");
    QTest::newRow("scss, upper case") << "SCSS" << QByteArray("// Bildlaufleisten aus MyKolbrin")
                                      << QByteArray("@mixin scrollbar-gruene-leiste(\n  $thumb: #a6caf0,");
    QTest::newRow("tailwind") << "tailwind" << QByteArray("/* Bildlaufleisten aus MyKolbrin: ")
                              << QByteArray("@utility scrollbar-gruene-leiste {\n");
    QTest::newRow("tokens") << "tokens" << QByteArray("{\n") << QByteArray("\"$value\": \"#a6caf0\"");
}

void TestExportCli::formsToStandardOutputAndFile()
{
    QFETCH(QString, form);
    QFETCH(QByteArray, start);
    QFETCH(QByteArray, contains);
    // A name with an umlaut and a space, which scss and tailwind turn into "gruene-leiste" for the
    // mixin and utility names in the rows above.
    const QString scheme = write(QStringLiteral("Grüne Leiste.kwm"), workedSchemeFile);
    const ProcessRun out = runCli({QStringLiteral("export"), scheme, QStringLiteral("--format"), form});
    QVERIFY2(out.exitCode == 0 && out.err.isEmpty(), out.report());
    QVERIFY2(out.out.startsWith(start), out.out.left(200));
    QVERIFY2(out.out.contains(contains), out.out.left(400));
    QVERIFY(out.out.endsWith('\n'));

    const QString file = path(QStringLiteral("ausgabe"));
    // The second run puts --format before the scheme, so the order of arguments is exercised as
    // well.
    const ProcessRun saved =
        runCli({QStringLiteral("export"), QStringLiteral("--format"), form, scheme, QStringLiteral("-o"), file});
    QVERIFY2(saved.exitCode == 0 && saved.out.isEmpty() && saved.err.isEmpty(), saved.report());
    // With -o nothing may reach standard output or standard error, and the file must hold the same
    // bytes as the first run printed.
    QCOMPARE(readAll(file), out.out);
}

void TestExportCli::cssIsModernCss()
{
    const QString scheme = write(QStringLiteral("a.kwm"), workedSchemeFile);
    // The same options go to modern --css and to export, so the output of modern is the reference
    // that export must match byte for byte.
    const QStringList options = {QStringLiteral("--look"), QStringLiteral("flat"), QStringLiteral("--dark"),
                                 QStringLiteral("auto"), QStringLiteral("--dark-switch"), QStringLiteral("both"),
                                 QStringLiteral("--scope"), QStringLiteral(".seite, pre")};
    const ProcessRun modern = runCli(QStringList{QStringLiteral("modern"), scheme, QStringLiteral("--css")} + options);
    // Without --format the form is css.
    for (const QStringList &format : {QStringList{QStringLiteral("--format"), QStringLiteral("css")}, QStringList{}}) {
        const ProcessRun exported = runCli(QStringList{QStringLiteral("export"), scheme} + options + format);
        QVERIFY2(exported.exitCode == 0, exported.report());
        QCOMPARE(exported.out, modern.out);
    }
}

// "%1" stands for the temporary directory and is replaced in badCalls, because the directory of
// the run is made by init only after this data function has run. "empty form" passes an empty
// argument as the value of --format.
void TestExportCli::badCalls_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("error");
    QTest::newRow("unknown form") << QStringList{QStringLiteral("%1/a.kwm"), QStringLiteral("--format"), QStringLiteral("less")}
                                  << QByteArray("kolbrin-cli: --format nimmt css, vars, scss, tailwind oder tokens, "
                                                "nicht \"less\".\n");
    QTest::newRow("empty form") << QStringList{QStringLiteral("--format"), QString(), QStringLiteral("%1/a.kwm")}
                                << QByteArray("kolbrin-cli: --format nimmt css, vars, scss, tailwind oder tokens, "
                                              "nicht \"\".\n");
    QTest::newRow("no form") << QStringList{QStringLiteral("%1/a.kwm"), QStringLiteral("--format")}
                             << QByteArray("kolbrin-cli: Nach --format fehlt der Wert.\n");
    QTest::newRow("--css") << QStringList{QStringLiteral("%1/a.kwm"), QStringLiteral("--css")}
                           << QByteArray("kolbrin-cli: export nimmt --format css statt --css.\n");
    // An option that is otherwise valid but out of range is also a call error with the same usage
    // text.
    QTest::newRow("a bad option") << QStringList{QStringLiteral("%1/a.kwm"), QStringLiteral("--format"), QStringLiteral("scss"),
                                                 QStringLiteral("--width"), QStringLiteral("99")}
                                  << QByteArray("kolbrin-cli: --width nimmt eine ganze Zahl von 2 bis 64 (Pixel), "
                                                "nicht \"99\".\n");
}

void TestExportCli::badCalls()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, error);
    write(QStringLiteral("a.kwm"), workedSchemeFile);
    const QString output = path(QStringLiteral("out.css"));
    // -o comes first so that every bad call names an output file; it must not exist afterwards,
    // which shows the call was refused before anything was written.
    QStringList call{QStringLiteral("export"), QStringLiteral("-o"), output};
    // The argument is const, so the placeholder is replaced in a copy.
    for (const QString &argument : arguments)
        call << QString(argument).replace(QStringLiteral("%1"), m_dir->path());
    const ProcessRun run = runCli(call);
    // Exit code 2 marks a wrong call, unlike the 1 that badTokens expects for a bad input file.
    QCOMPARE(run.exitCode, 2);
    // Only the start is compared, since the usage line follows the message.
    QVERIFY2(run.err.startsWith(error), run.err);
    QVERIFY(run.err.contains("Aufruf: kolbrin-cli export SCHEMA --format FORM [-o DATEI]\n"));
    QVERIFY(run.out.isEmpty());
    QVERIFY(!QFile::exists(output));
}

// Each row is a set of options applied to the scheme with set before export, so the tokens must
// carry each of these fields through to import. "%1" is replaced with the temporary directory as
// in badCalls.
void TestExportCli::tokensBackToTheScheme_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::newRow("default options") << QStringList{};
    QTest::newRow("flat, chosen hover, page")
        << QStringList{QStringLiteral("--look"), QStringLiteral("flat"), QStringLiteral("--width"), QStringLiteral("10"),
                       QStringLiteral("--radius"), QStringLiteral("5"), QStringLiteral("--gap"), QStringLiteral("2"),
                       QStringLiteral("--hover"), QStringLiteral("#123456")};
    QTest::newRow("dark from a file, selector, scope, vars")
        << QStringList{QStringLiteral("--dark"), QStringLiteral("%1/dunkel.kwm"), QStringLiteral("--dark-switch"),
                       QStringLiteral("selector"), QStringLiteral("--dark-selector"), QStringLiteral(".nacht"),
                       QStringLiteral("--scope"), QStringLiteral("pre, .log"), QStringLiteral("--vars"),
                       QStringLiteral("leiste"), QStringLiteral("--height"), QStringLiteral("20")};
    QTest::newRow("automatic dark, both, more contrast, gutter")
        << QStringList{QStringLiteral("--dark"), QStringLiteral("auto"), QStringLiteral("--dark-switch"),
                       QStringLiteral("both"), QStringLiteral("--more-contrast"), QStringLiteral("auto"),
                       QStringLiteral("--gutter"), QStringLiteral("both-edges")};
}

void TestExportCli::tokensBackToTheScheme()
{
    QFETCH(QStringList, options);
    // The dark scheme named by --dark in the third row; it must exist before set reads that
    // option.
    write(QStringLiteral("dunkel.kwm"), "[Vorlind Kolbrin Farbschema]\r\nArrow=-16777198\r\nScrollbar=1315860\r\n"
                                        "DLight=0\r\nHighlight=0\r\nDarkshadow=0\r\nShadow=0\r\nFace=8421504\r\n"
                                        "Background=0\r\n");
    const QString scheme = write(QStringLiteral("a.kwm"), workedSchemeFile);
    QStringList set{QStringLiteral("set"), scheme};
    for (const QString &option : options)
        set << QString(option).replace(QStringLiteral("%1"), m_dir->path());
    // The scheme file after set, not the fixture, is what the imported file is compared with.
    const ProcessRun setRun = runCli(set);
    QVERIFY2(setRun.exitCode == 0, setRun.report());
    const QString tokens = path(QStringLiteral("a.tokens.json"));
    const ProcessRun exported =
        runCli({QStringLiteral("export"), scheme, QStringLiteral("--format"), QStringLiteral("tokens"), QStringLiteral("-o"), tokens});
    QVERIFY2(exported.exitCode == 0, exported.report());
    const QString back = path(QStringLiteral("zurück.kwm"));
    const ProcessRun imported = runCli({QStringLiteral("import"), tokens, QStringLiteral("-o"), back});
    QVERIFY2(imported.exitCode == 0 && imported.err.isEmpty(), imported.report());
    // Import with -o must write the same bytes as the scheme file that was exported.
    QCOMPARE(readAll(back), readAll(scheme));
    // Without -o, import prints those same bytes to standard output.
    const ProcessRun shown = runCli({QStringLiteral("import"), tokens});
    QCOMPARE(shown.out, readAll(scheme));
}

void TestExportCli::badTokens()
{
    // A number where scrollbar.color must be a JSON object.
    const QString tokens = write(QStringLiteral("kaputt.json"), "{\"scrollbar\": {\"color\": 3}}");
    const QString back = path(QStringLiteral("b.kwm"));
    const ProcessRun run = runCli({QStringLiteral("import"), tokens, QStringLiteral("-o"), back});
    // The message quotes the file path and names the key path, and no output file is created.
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, QByteArray("kolbrin-cli: \"") + tokens.toUtf8()
                          + "\": scrollbar.color nimmt eine Gruppe (ein JSON-Objekt), nicht 3.\n");
    QVERIFY(!QFile::exists(back));
}

QTEST_GUILESS_MAIN(TestExportCli)
#include "tst_exportcli.moc"
