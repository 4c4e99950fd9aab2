// kolbrin-studio's command line: help and the version answer on standard
// output without a display; anything else it does not know is a wrong call.
#include "studiocommandline.h"

#include "kolbrinversion.h"

#include <QProcess>
#include <QTest>

// The parse cases call parseStudioCommandLine in this process; the other two cases start the built
// kolbrin-studio program, named by KOLBRIN_STUDIO, and read what it writes.
class TestStudioCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // The action is stored as an int, so the table needs no metatype for the enum; parse casts
        // the parsed action back to int before comparing.
        QTest::addColumn<int>("action");
        QTest::addColumn<QStringList>("files");

        QTest::newRow("nothing") << QStringList() << int(StudioCommandLine::Window) << QStringList();
        QTest::newRow("a scheme") << QStringList{QStringLiteral("a.kwm")} << int(StudioCommandLine::Window) << QStringList{QStringLiteral("a.kwm")};
        QTest::newRow("help") << QStringList{QStringLiteral("--help")} << int(StudioCommandLine::Help) << QStringList();
        // Help wins wherever it stands: a file named before it is dropped, so files comes back
        // empty.
        QTest::newRow("short help after a file")
            << QStringList{QStringLiteral("a.kwm"), QStringLiteral("-h")} << int(StudioCommandLine::Help) << QStringList();
        QTest::newRow("version") << QStringList{QStringLiteral("--version")} << int(StudioCommandLine::Version) << QStringList();
        // After "--" every argument counts as a file name, even one that looks like an option.
        QTest::newRow("a name like an option after --")
            << QStringList{QStringLiteral("--"), QStringLiteral("--help")} << int(StudioCommandLine::Window) << QStringList{QStringLiteral("--help")};
        // The parser does not accept Qt's own options such as -style; they are a wrong call like
        // any other unknown option.
        QTest::newRow("Qt's own option") << QStringList{QStringLiteral("-style"), QStringLiteral("fusion")} << int(StudioCommandLine::Wrong)
                                         << QStringList();
        // Only one file is accepted, so a second file name makes the whole call wrong and no file
        // is kept.
        QTest::newRow("two files") << QStringList{QStringLiteral("a.kwm"), QStringLiteral("b.kwm")} << int(StudioCommandLine::Wrong)
                                   << QStringList();
    }
    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, action);
        QFETCH(QStringList, files);
        const StudioCommandLine line = parseStudioCommandLine(arguments);
        QCOMPARE(int(line.action), action);
        QCOMPARE(line.files, files);
        // The fault text must be non-empty exactly in the Wrong rows and empty in every other row.
        QCOMPARE(line.fault.isEmpty(), action != StudioCommandLine::Wrong);
    }

    // No display at all: the answers must not need one.
    void answersWithoutDisplay_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QByteArray>("start");
        QTest::newRow("help") << QStringLiteral("--help") << QByteArray("Aufruf: kolbrin-studio [DATEI]\n");
        // KOLBRIN_FILE_VERSION is joined to the literals around it, so it must expand to a string
        // literal.
        QTest::newRow("version") << QStringLiteral("--version") << QByteArray("kolbrin-studio " KOLBRIN_FILE_VERSION "\n");
    }
    void answersWithoutDisplay()
    {
        QFETCH(QString, option);
        QFETCH(QByteArray, start);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Without these variables a program that set up its window system would fail or complain
        // on standard error, and QT_QPA_PLATFORM is removed so a platform set for the test run
        // does not reach the child.
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(KOLBRIN_STUDIO), {option});
        // The 30-second bound only guards against a hang.
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        // Only the first line is fixed, so the rest of the help text may change without breaking
        // this case.
        QVERIFY(program.readAllStandardOutput().startsWith(start));
        QCOMPARE(program.readAllStandardError(), QByteArray());
    }

    void wrongCallSaysSoOnStandardError()
    {
        QProcess program;
        // Unlike the previous case, this run keeps the test's own environment.
        program.start(QStringLiteral(KOLBRIN_STUDIO), {QStringLiteral("--fenster")});
        QVERIFY(program.waitForFinished(30000));
        // A wrong call ends with code 2, prints nothing on standard output and prints one line on
        // standard error, decoded here as local 8-bit text.
        QCOMPARE(program.exitCode(), 2);
        QCOMPARE(program.readAllStandardOutput(), QByteArray());
        QCOMPARE(QString::fromLocal8Bit(program.readAllStandardError()),
                 QStringLiteral("kolbrin-studio: Unbekannte Option \"--fenster\"; \"kolbrin-studio --help\" nennt "
                                "alle.\n"));
    }
};

// No QApplication is made here, so parseStudioCommandLine must work without one.
QTEST_GUILESS_MAIN(TestStudioCommandLine)
#include "tst_studiocommandline.moc"
