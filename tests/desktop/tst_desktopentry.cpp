// The two desktop entries: both pass desktop-file-validate and carry the
// German menu texts; the classic window promises no file opening (it ignores
// its command line), MyKolbrin Studio opens the scheme files.

#include "toolrun.h"

#include <QFile>
#include <QMap>
#include <QTest>

namespace {

using DesktopEntry = QMap<QString, QString>;

const QString classicEntry = QStringLiteral(KOLBRIN_DESKTOP_FILE);
const QString studioEntry = QStringLiteral(KOLBRIN_STUDIO_DESKTOP_FILE);

// The keys of the one [Desktop Entry] group; fails on any other group and
// on a key given twice.
DesktopEntry readEntry(const QString &fileName)
{
    DesktopEntry entry;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        QTest::qFail(qPrintable(file.errorString()), __FILE__, __LINE__);
        return {};
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (lines.first() != QStringLiteral("[Desktop Entry]")) {
        QTest::qFail("the file starts with [Desktop Entry]", __FILE__, __LINE__);
        return {};
    }
    for (const QString &line : lines.mid(1)) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (line.startsWith(QLatin1Char('[')) || equals <= 0 || entry.contains(line.left(equals))) {
            QTest::qFail(qPrintable(QStringLiteral("unexpected line: ") + line), __FILE__, __LINE__);
            return {};
        }
        entry.insert(line.left(equals), line.mid(equals + 1));
    }
    return entry;
}

} // namespace

class TestDesktopEntry : public QObject
{
    Q_OBJECT

private slots:
    void validates_data();
    void validates();
    void keys_data();
    void keys();
    void classicOpensNoFiles();
    void studioOpensSchemes();
};

void TestDesktopEntry::validates_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::newRow("MyKolbrin") << classicEntry;
    QTest::newRow("MyKolbrin Studio") << studioEntry;
}

void TestDesktopEntry::validates()
{
    QFETCH(QString, fileName);
    REQUIRE_TOOL("desktop-file-validate");
    const ProcessRun result = runProcess(QStringLiteral("desktop-file-validate"), {fileName});
    QVERIFY2(result.started, result.report());
    QVERIFY2(result.exitCode == 0, result.report());
    // Hints and warnings keep the exit code at 0 but are faults all the same.
    QVERIFY2(result.out.trimmed().isEmpty() && result.err.trimmed().isEmpty(), result.report());
}

void TestDesktopEntry::keys_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    QTest::newRow("type") << classicEntry << "Type" << "Application";
    QTest::newRow("name de") << classicEntry << "Name[de]" << "MyKolbrin";
    QTest::newRow("generic name de") << classicEntry << "GenericName[de]" << "Farbschema-Editor für Bildlaufleisten";
    QTest::newRow("comment de") << classicEntry << "Comment[de]"
                                << "Farben für die Bildlaufleisten von Webseiten zusammenstellen und den HTML-Code "
                                   "erzeugen";
    QTest::newRow("web development") << classicEntry << "Categories" << "Development;WebDevelopment;";
    QTest::newRow("icon in the hicolor theme") << classicEntry << "Icon" << "de.vorlind.mykolbrin";
    QTest::newRow("program on PATH") << classicEntry << "Exec" << "kolbrin";
    QTest::newRow("no terminal") << classicEntry << "Terminal" << "false";
    // The class part of the window's WM_CLASS, which Qt takes from the
    // application name: lets docks match the running window to this entry.
    QTest::newRow("window class") << classicEntry << "StartupWMClass" << "MyKolbrin";

    QTest::newRow("studio: name de") << studioEntry << "Name[de]" << "MyKolbrin Studio";
    QTest::newRow("studio: generic name de") << studioEntry << "GenericName[de]"
                                             << "Bildlaufleisten für heutige Browser";
    QTest::newRow("studio: the same category") << studioEntry << "Categories" << "Development;WebDevelopment;";
    QTest::newRow("studio: the program's icon") << studioEntry << "Icon" << "de.vorlind.mykolbrin";
    QTest::newRow("studio: window class") << studioEntry << "StartupWMClass" << "kolbrin-studio";
    QTest::newRow("studio: no terminal") << studioEntry << "Terminal" << "false";
}

void TestDesktopEntry::keys()
{
    QFETCH(QString, fileName);
    QFETCH(QString, key);
    QFETCH(QString, value);
    const DesktopEntry entry = readEntry(fileName);
    QVERIFY2(entry.contains(key), qPrintable(key));
    QCOMPARE(entry.value(key), value);
}

void TestDesktopEntry::classicOpensNoFiles()
{
    const DesktopEntry entry = readEntry(classicEntry);
    QVERIFY2(!entry.contains(QStringLiteral("MimeType")), "the program loads schemes only through its dialog");
    const QString exec = entry.value(QStringLiteral("Exec"));
    for (const char *code : {"%f", "%F", "%u", "%U"})
        QVERIFY2(!exec.contains(QLatin1String(code)), qPrintable(exec));
}

// One file at a time, as the program takes it; the scheme's type, which the
// package's MIME file defines.
void TestDesktopEntry::studioOpensSchemes()
{
    const DesktopEntry entry = readEntry(studioEntry);
    QCOMPARE(entry.value(QStringLiteral("Exec")), QStringLiteral("kolbrin-studio %f"));
    QCOMPARE(entry.value(QStringLiteral("TryExec")), QStringLiteral("kolbrin-studio"));
    QCOMPARE(entry.value(QStringLiteral("MimeType")), QStringLiteral("application/x-kolbrin-scheme;"));
    QFile mime(QStringLiteral(KOLBRIN_MIME_FILE));
    QVERIFY(mime.open(QIODevice::ReadOnly));
    QVERIFY(mime.readAll().contains("<mime-type type=\"application/x-kolbrin-scheme\">"));
}

QTEST_GUILESS_MAIN(TestDesktopEntry)
#include "tst_desktopentry.moc"
