// kolbrin-cli derive and import as a script sees them: the scheme on
// standard output or in the file, the report on standard error, the exit
// status, and no file where the call fails.
#include "processrun.h"
#include "testfiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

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

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    QStringList entries() const
    {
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
    QTest::newRow("#RRGGBB") << QStringLiteral("#3366CC");
    QTest::newRow("#RGB, lower case") << QStringLiteral("#36c");
}

void TestSourceCli::deriveToStandardOutputAndFile()
{
    QFETCH(QString, colour);
    const ProcessRun out = runCli({QStringLiteral("derive"), colour});
    QVERIFY2(out.exitCode == 0, out.report().constData());
    QCOMPARE(out.out, brandScheme);
    QCOMPARE(out.err, QByteArray());

    const QString scheme = path(QStringLiteral("marke.kwm"));
    const ProcessRun file = runCli({QStringLiteral("derive"), colour, QStringLiteral("-o"), scheme});
    QVERIFY2(file.exitCode == 0, file.report().constData());
    QCOMPARE(file.out, QByteArray());
    QCOMPARE(contentOf(scheme), brandScheme);

    // What it promises: the check passes.
    const ProcessRun check = runCli({QStringLiteral("check"), scheme});
    QVERIFY2(check.exitCode == 0, check.report().constData());
}

void TestSourceCli::deriveErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("error");

    const QByteArray usage = "Aufruf: kolbrin-cli derive FARBE [-o SCHEMA]\n"
                             "  ein ganzes Schema aus einer Farbe (#RRGGBB) f\xc3\xbcr die Fl\xc3\xa4" "che ableiten\n";
    auto invalid = [&](const char *colour) {
        return QByteArray("kolbrin-cli: Die Farbe \"") + colour
            + "\" ist ung\xc3\xbcltig; erwartet wird #RRGGBB oder #RGB, zum Beispiel #3366CC.\n" + usage;
    };
    QTest::newRow("a name") << QStringList{QStringLiteral("blau")} << invalid("blau");
    QTest::newRow("no hash") << QStringList{QStringLiteral("3366CC")} << invalid("3366CC");
    QTest::newRow("five digits") << QStringList{QStringLiteral("#3366C")} << invalid("#3366C");
    QTest::newRow("eight digits") << QStringList{QStringLiteral("#3366CCFF")} << invalid("#3366CCFF");
    QTest::newRow("not hex") << QStringList{QStringLiteral("#33GG00")} << invalid("#33GG00");
    QTest::newRow("blank after") << QStringList{QStringLiteral("#336 ")} << invalid("#336 ");
    QTest::newRow("no colour") << QStringList{} << "kolbrin-cli: Die Farbe fehlt.\n" + usage;
    QTest::newRow("-o without a name") << QStringList{QStringLiteral("#336"), QStringLiteral("-o")}
                                       << "kolbrin-cli: Nach -o fehlt der Name der Schemadatei.\n" + usage;
    QTest::newRow("two colours") << QStringList{QStringLiteral("#336"), QStringLiteral("#fff")}
                                 << "kolbrin-cli: Zu viele Argumente: \"#fff\".\n" + usage;
}

void TestSourceCli::deriveErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, error);
    const ProcessRun run = runCli(QStringList{QStringLiteral("derive")} + arguments);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err, error);
    QCOMPARE(entries(), QStringList());
}

QTEST_GUILESS_MAIN(TestSourceCli)
#include "tst_sourcecli.moc"
