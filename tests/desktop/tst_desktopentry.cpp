// The desktop entry: passes desktop-file-validate, carries the German menu
// texts, and promises no file opening (the program ignores its command line).

#include "toolrun.h"

#include <QFile>
#include <QMap>
#include <QTest>

class TestDesktopEntry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void validates();
    void keys_data();
    void keys();
    void opensNoFiles();

private:
    QMap<QString, QString> m_entry;
};

void TestDesktopEntry::initTestCase()
{
    QFile file(QStringLiteral(KOLBRIN_DESKTOP_FILE));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    QCOMPARE(lines.first(), QStringLiteral("[Desktop Entry]"));
    for (const QString &line : lines.mid(1)) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        QVERIFY2(!line.startsWith(QLatin1Char('[')), "only the [Desktop Entry] group is expected");
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        QVERIFY2(equals > 0, qPrintable(line));
        QVERIFY2(!m_entry.contains(line.left(equals)), qPrintable(line));
        m_entry.insert(line.left(equals), line.mid(equals + 1));
    }
}

void TestDesktopEntry::validates()
{
    REQUIRE_TOOL("desktop-file-validate");
    const ProcessRun result = runProcess(QStringLiteral("desktop-file-validate"),
                                      {QStringLiteral(KOLBRIN_DESKTOP_FILE)});
    QVERIFY2(result.started, result.report());
    QVERIFY2(result.exitCode == 0, result.report());
    // Hints and warnings keep the exit code at 0 but are faults all the same.
    QVERIFY2(result.out.trimmed().isEmpty() && result.err.trimmed().isEmpty(), result.report());
}

void TestDesktopEntry::keys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    QTest::newRow("type") << "Type" << "Application";
    QTest::newRow("name de") << "Name[de]" << "MyKolbrin";
    QTest::newRow("generic name de") << "GenericName[de]" << "Farbschema-Editor für Bildlaufleisten";
    QTest::newRow("comment de")
        << "Comment[de]" << "Farben für die Bildlaufleisten von Webseiten zusammenstellen und den HTML-Code erzeugen";
    QTest::newRow("web development") << "Categories" << "Development;WebDevelopment;";
    QTest::newRow("icon in the hicolor theme") << "Icon" << "de.vorlind.mykolbrin";
    QTest::newRow("program on PATH") << "Exec" << "kolbrin";
    QTest::newRow("no terminal") << "Terminal" << "false";
    // The class part of the window's WM_CLASS, which Qt takes from the
    // application name: lets docks match the running window to this entry.
    QTest::newRow("window class") << "StartupWMClass" << "MyKolbrin";
}

void TestDesktopEntry::keys()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QVERIFY2(m_entry.contains(key), qPrintable(key));
    QCOMPARE(m_entry.value(key), value);
}

void TestDesktopEntry::opensNoFiles()
{
    QVERIFY2(!m_entry.contains(QStringLiteral("MimeType")), "the program loads schemes only through its dialog");
    const QString exec = m_entry.value(QStringLiteral("Exec"));
    for (const char *code : {"%f", "%F", "%u", "%U"})
        QVERIFY2(!exec.contains(QLatin1String(code)), qPrintable(exec));
}

QTEST_GUILESS_MAIN(TestDesktopEntry)
#include "tst_desktopentry.moc"
