// The file type of scheme files: the shared-mime-info package is well formed,
// update-mime-database takes it, and a desktop that reads the resulting cache
// (here Qt's own QMimeDatabase) knows .kwm files by name and by content.

#include "testfiles.h"
#include "toolrun.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QTest>

class TestMimeType : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void wellFormed();
    void detected_data();
    void detected();
    void describedInGerman();

private:
    QTemporaryDir m_dataDir;  // XDG data folder holding mime/ built from our package only
    QTemporaryDir m_filesDir; // sample files
};

void TestMimeType::initTestCase()
{
    REQUIRE_TOOL("update-mime-database");
    QVERIFY(m_dataDir.isValid() && m_filesDir.isValid());
    const QString mimeDir = m_dataDir.filePath(QStringLiteral("mime"));
    QVERIFY(QDir().mkpath(mimeDir + QStringLiteral("/packages")));
    QVERIFY(QFile::copy(QStringLiteral(KOLBRIN_MIME_FILE), mimeDir + QStringLiteral("/packages/kolbrin.xml")));

    // Our cache first, the system's after it for text/plain and the rest.
    qputenv("XDG_DATA_HOME", m_dataDir.path().toUtf8());
    qputenv("XDG_DATA_DIRS", (m_dataDir.path() + QStringLiteral(":/usr/share")).toUtf8());

    const ProcessRun result = runProcess(QStringLiteral("update-mime-database"), {mimeDir});
    QVERIFY2(result.started && result.exitCode == 0, result.report());
    // It reports unknown elements and bad attributes on stderr but still succeeds.
    QVERIFY2(result.err.trimmed().isEmpty(), result.report());
    QVERIFY(QFile::exists(mimeDir + QStringLiteral("/mime.cache")));
    QVERIFY(QFile::exists(mimeDir + QStringLiteral("/application/x-kolbrin-scheme.xml")));
}

void TestMimeType::wellFormed()
{
    REQUIRE_TOOL("xmllint");
    const ProcessRun result = runProcess(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral(KOLBRIN_MIME_FILE)});
    QVERIFY2(result.started && result.exitCode == 0 && result.err.isEmpty(), result.report());
}

void TestMimeType::detected_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("mimeType");

    const QByteArray scheme = "[Vorlind Kolbrin Farbschema]\r\nArrow=-16777198\r\nScrollbar=-16777216\r\n";
    QTest::newRow("saved scheme") << "neu.kwm" << scheme << "application/x-kolbrin-scheme";
    QTest::newRow("upper-case extension") << "ALT.KWM" << scheme << "application/x-kolbrin-scheme";
    QTest::newRow("empty .kwm file") << "leer.kwm" << QByteArray() << "application/x-kolbrin-scheme";
    QTest::newRow("scheme without extension") << "schema" << scheme << "application/x-kolbrin-scheme";
    QTest::newRow("other INI text without extension") << "notiz" << QByteArray("[Notiz]\r\nText=1\r\n") << "text/plain";
}

void TestMimeType::detected()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(QString, mimeType);

    const QString file = m_filesDir.filePath(fileName);
    QVERIFY(writeContent(file, content));

    const QMimeType type = QMimeDatabase().mimeTypeForFile(file);
    QCOMPARE(type.name(), mimeType);
}

void TestMimeType::describedInGerman()
{
    const QMimeType type = QMimeDatabase().mimeTypeForName(QStringLiteral("application/x-kolbrin-scheme"));
    QVERIFY(type.isValid());
    QVERIFY(type.inherits(QStringLiteral("text/plain")));
    QCOMPARE(type.iconName(), QStringLiteral("application-x-kolbrin-scheme"));
    QCOMPARE(type.globPatterns(), QStringList{QStringLiteral("*.kwm")});

    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(type.comment(), QStringLiteral("Kolbrin-Farbschema"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(type.comment(), QStringLiteral("Kolbrin colour scheme"));
}

QTEST_GUILESS_MAIN(TestMimeType)
#include "tst_mimetype.moc"
