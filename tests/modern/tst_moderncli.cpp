// kolbrin-cli modern and check as a script sees them: the bytes on standard
// output and standard error, the files, the exit status.
#include "workedpage.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Run {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

Run runCli(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(KOLBRIN_CLI), arguments);
    Run run;
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        run.err = "kolbrin-cli did not finish: " + process.errorString().toUtf8();
        return run;
    }
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

QByteArray schemeFile(const QByteArray &arrow, const QByteArray &track, const QByteArray &face)
{
    return "[Vorlind Kolbrin Farbschema]\r\nArrow=" + arrow + "\r\nScrollbar=" + track
        + "\r\nDLight=0\r\nHighlight=0\r\nDarkshadow=0\r\nShadow=0\r\nFace=" + face
        + "\r\nBackground=16777215\r\n";
}

} // namespace

class TestModernCli : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void modernToStandardOutput();
    void modernToPage();
    void modernErrors_data();
    void modernErrors();
    void check_data();
    void check();
    void checkErrors_data();
    void checkErrors();

private:
    void expectCliError(const QString &command, const QString &untouched);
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
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the fixture %s", qPrintable(file.fileName()));
    return file.fileName();
}

void TestModernCli::modernToStandardOutput()
{
    const Run run = runCli({QStringLiteral("modern"), write(QStringLiteral("a.kwm"), workedSchemeFile)});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QByteArray(workedPage));
}

void TestModernCli::modernToPage()
{
    const QString scheme = write(QStringLiteral("a.kwm"), workedSchemeFile);
    const QString page = path(QStringLiteral("seite.html"));
    for (int round = 0; round < 2; ++round) { // the second time over the first page
        const Run run = runCli({QStringLiteral("modern"), scheme, QStringLiteral("-o"), page});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QByteArray());
        QFile file(page);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray(workedPage));
    }
    // The scheme file is read, never written.
    QFile file(scheme);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray(workedSchemeFile));
}

void TestModernCli::modernErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("errorStart");

    // "%1" stands for the temporary folder.
    QTest::newRow("missing scheme") << QStringList{QStringLiteral("%1/fehlt.kwm")} << 1
                                    << QByteArray("kolbrin-cli: Die Schemadatei \"%1/fehlt.kwm\" gibt es nicht.\n");
    QTest::newRow("page in a missing folder")
        << QStringList{QStringLiteral("%1/a.kwm"), QStringLiteral("-o"), QStringLiteral("%1/kein/seite.html")} << 1
        << QByteArray("kolbrin-cli: Datei \"%1/kein/seite.html\" kann nicht erstellt werden. "
                      "No such file or directory.\n");
    QTest::newRow("no scheme") << QStringList{} << 2
                               << QByteArray("kolbrin-cli: Die Schemadatei fehlt.\nAufruf: kolbrin-cli modern SCHEMA [-o SEITE]\n");
    QTest::newRow("-o without page") << QStringList{QStringLiteral("%1/a.kwm"), QStringLiteral("-o")} << 2
                                     << QByteArray("kolbrin-cli: Nach -o fehlt der Name der Seite.\n");
    QTest::newRow("two schemes") << QStringList{QStringLiteral("%1/a.kwm"), QStringLiteral("%1/a.kwm")} << 2
                                 << QByteArray("kolbrin-cli: Zu viele Argumente: \"%1/a.kwm\".\n");
}

// Runs `command` with the current _data() row's arguments ("%1" stands for
// the test folder) next to a valid scheme a.kwm, and checks that it fails
// with the row's status and message, prints nothing and leaves `untouched`
// uncreated.
void TestModernCli::expectCliError(const QString &command, const QString &untouched)
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QByteArray, errorStart);

    write(QStringLiteral("a.kwm"), workedSchemeFile);
    for (QString &argument : arguments)
        argument.replace(QStringLiteral("%1"), m_dir->path());
    errorStart.replace("%1", m_dir->path().toUtf8());

    const Run run = runCli(QStringList{command} + arguments);
    QCOMPARE(run.status, status);
    QCOMPARE(run.out, QByteArray());
    QVERIFY2(run.err.startsWith(errorStart), run.err.constData());
    QVERIFY(!QFile::exists(path(untouched)));
}

void TestModernCli::modernErrors()
{
    expectCliError(QStringLiteral("modern"), QStringLiteral("kein"));
}

void TestModernCli::check_data()
{
    QTest::addColumn<QByteArray>("scheme");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("output");

    QTest::newRow("worked example: thumb lost on the track")
        << QByteArray(workedSchemeFile) << 3
        << QByteArray("Schieber (Face #A6CAF0) gegen Leiste (Track #C0C0C0): 1,06:1, zu gering (unter 3:1)\n"
                      "Pfeil (Arrow #000000) gegen Fl\xc3\xa4" "che (Face #A6CAF0): 12,32:1, ausreichend (mindestens 3:1)\n");
    // Face white, track black, arrow black: 21:1 twice.
    QTest::newRow("both reach 3:1") << schemeFile("0", "0", "16777215") << 0
                                    << QByteArray("Schieber (Face #FFFFFF) gegen Leiste (Track #000000): 21,00:1, "
                                                  "ausreichend (mindestens 3:1)\n"
                                                  "Pfeil (Arrow #000000) gegen Fl\xc3\xa4" "che (Face #FFFFFF): 21,00:1, "
                                                  "ausreichend (mindestens 3:1)\n");
    // Face #6D6D6D on a #242424 track reaches 3:1 by a hair; an arrow of
    // #1B1B1B on a #666666 face misses it by a hair.
    QTest::newRow("arrow a hair below")
        << schemeFile("1776411", "2368548", "6710886") << 3
        << QByteArray("Schieber (Face #666666) gegen Leiste (Track #242424): 2,70:1, zu gering (unter 3:1)\n"
                      "Pfeil (Arrow #1B1B1B) gegen Fl\xc3\xa4" "che (Face #666666): 2,99:1, zu gering (unter 3:1)\n");
    QTest::newRow("thumb a hair above")
        << schemeFile("0", "2368548", "7171437") << 0
        << QByteArray("Schieber (Face #6D6D6D) gegen Leiste (Track #242424): 3,00:1, ausreichend (mindestens 3:1)\n"
                      "Pfeil (Arrow #000000) gegen Fl\xc3\xa4" "che (Face #6D6D6D): 4,05:1, ausreichend (mindestens 3:1)\n");
    // The default scheme through the classic table: face and track are the
    // same grey there.
    QTest::newRow("default scheme, system colours")
        << QByteArray("[Vorlind Kolbrin Farbschema]\r\nArrow=-16777198\r\nScrollbar=-16777216\r\n"
                      "Face=-16777201\r\n")
        << 3
        << QByteArray("Schieber (Face #C0C0C0) gegen Leiste (Track #C0C0C0): 1,00:1, zu gering (unter 3:1)\n"
                      "Pfeil (Arrow #000000) gegen Fl\xc3\xa4" "che (Face #C0C0C0): 11,54:1, ausreichend (mindestens 3:1)\n");
}

void TestModernCli::check()
{
    QFETCH(QByteArray, scheme);
    QFETCH(int, status);
    QFETCH(QByteArray, output);

    const Run run = runCli({QStringLiteral("check"), write(QStringLiteral("s.kwm"), scheme)});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.out, output);
    QCOMPARE(run.status, status);
}

void TestModernCli::checkErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("errorStart");

    QTest::newRow("missing scheme") << QStringList{QStringLiteral("%1/fehlt.kwm")} << 1
                                    << QByteArray("kolbrin-cli: Die Schemadatei \"%1/fehlt.kwm\" gibt es nicht.\n");
    QTest::newRow("a folder") << QStringList{QStringLiteral("%1")} << 1
                              << QByteArray("kolbrin-cli: \"%1\" ist ein Ordner und keine Schemadatei.\n");
    QTest::newRow("no scheme") << QStringList{} << 2
                               << QByteArray("kolbrin-cli: Die Schemadatei fehlt.\nAufruf: kolbrin-cli check SCHEMA\n");
    QTest::newRow("no page to write") << QStringList{QStringLiteral("%1/a.kwm"), QStringLiteral("-o"),
                                                     QStringLiteral("%1/seite.html")}
                                      << 2 << QByteArray("kolbrin-cli: Unbekannte Option \"-o\".\n");
}

void TestModernCli::checkErrors()
{
    expectCliError(QStringLiteral("check"), QStringLiteral("seite.html"));
}

QTEST_GUILESS_MAIN(TestModernCli)
#include "tst_moderncli.moc"
