// The AppStream metainfo: passes appstreamcli offline, names the release the
// program reports, and speaks German and English.

#include "toolrun.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QXmlStreamReader>

// The test class reads the metainfo file once in initTestCase into m_elements; elements,
// launchesTheDesktopEntry and screenshot then only look up paths in that map, while validates
// hands the file to appstreamcli on its own.
class TestMetainfo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void validates();
    void elements_data();
    void elements();
    void launchesTheDesktopEntry();
    void screenshot();

private:
    // "element[@attribute=value]" paths of every element, mapped to its text.
    QMultiMap<QString, QString> m_elements;
};

// The loop keeps the stack of open elements in path: each start element pushes a step carrying its
// attributes in file order, so a release element with version and date attributes becomes
// "release[@version=…][@date=…]", and each end element pops it.
void TestMetainfo::initTestCase()
{
    QFile file(QStringLiteral(KOLBRIN_METAINFO_FILE));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
    QXmlStreamReader xml(&file);
    QStringList path;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            QString step = xml.name().toString();
            for (const QXmlStreamAttribute &attribute : xml.attributes())
                step += QStringLiteral("[@%1=%2]").arg(attribute.qualifiedName(), attribute.value());
            path << step;
            // This is an insert, not a replace, so repeated siblings such as several description
            // paragraphs each keep an entry of their own; the counts in launchesTheDesktopEntry
            // rely on that.
            m_elements.insert(path.join(QLatin1Char('/')), QString());
        } else if (xml.isCharacters() && !xml.isWhitespace()) {
            const QString key = path.join(QLatin1Char('/'));
            // The replace changes the most recently inserted value for the key, so text goes to
            // the element now open even when earlier siblings share its path; text that arrives in
            // pieces is simplified piece by piece and joined.
            m_elements.replace(key, m_elements.value(key) + xml.text().toString().simplified());
        } else if (xml.isEndElement()) {
            path.removeLast();
        }
    }
    // The loop also ends at a parse error, so this check is what tells a malformed file from one
    // read to its end.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
}

void TestMetainfo::validates()
{
    REQUIRE_TOOL("appstreamcli");
    // --strict: warnings fail too; --no-net: no address is fetched.
    const ProcessRun result = runProcess(QStringLiteral("appstreamcli"),
                                      {QStringLiteral("validate"), QStringLiteral("--no-net"),
                                       QStringLiteral("--strict"), QStringLiteral("--no-color"),
                                       QStringLiteral(KOLBRIN_METAINFO_FILE)});
    // A program that never started and a validation that failed each give their own failing line.
    QVERIFY2(result.started, result.report());
    QVERIFY2(result.exitCode == 0, result.report());
}

void TestMetainfo::elements_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("text");

    // Each path must be spelled exactly as initTestCase builds it, attributes in file order and
    // with their qualified names.
    QTest::newRow("id") << "component[@type=desktop-application]/id" << "de.vorlind.mykolbrin";
    QTest::newRow("summary en")
        << "component[@type=desktop-application]/summary" << "Compose scrollbar colour schemes for web pages";
    QTest::newRow("summary de") << "component[@type=desktop-application]/summary[@xml:lang=de]"
                                << "Farbschemata für die Bildlaufleisten von Webseiten zusammenstellen";
    // The expected text is empty: the release element must exist and hold no text of its own.
    QTest::newRow("release is the file version")
        << "component[@type=desktop-application]/releases/release[@version=2.5.0.0][@date=2026-12-15]" << "";
}

void TestMetainfo::elements()
{
    QFETCH(QString, path);
    QFETCH(QString, text);
    // When a path is missing, the message lists every key, which shows how the parser spelled it.
    QVERIFY2(m_elements.contains(path), qPrintable(QStringList(m_elements.keys()).join(QLatin1Char('\n'))));
    QCOMPARE(m_elements.value(path), text);
}

void TestMetainfo::launchesTheDesktopEntry()
{
    const QString launchable =
        m_elements.value(QStringLiteral("component[@type=desktop-application]/launchable[@type=desktop-id]"));
    // The launchable's text must be the desktop file's base name with its extension, with no
    // folder.
    QCOMPARE(launchable, QFileInfo(QStringLiteral(KOLBRIN_DESKTOP_FILE)).fileName());

    // The German description is there, paragraph for paragraph.
    const QString description = QStringLiteral("component[@type=desktop-application]/description/p");
    // count only counts entries with exactly this key, so only untagged paragraphs; the German
    // ones carry an xml:lang step and count under a key of their own.
    const qsizetype english = m_elements.count(description);
    QVERIFY(english > 0);
    QCOMPARE(m_elements.count(description + QStringLiteral("[@xml:lang=de]")), english);
}

void TestMetainfo::screenshot()
{
    // The address is a build setting (KOLBRIN_SCREENSHOT_URL); stores fetch it.
    const QString image = m_elements.value(QStringLiteral(
        "component[@type=desktop-application]/screenshots/screenshot[@type=default]/image[@type=source]"));
    // value() gives an empty string for a missing path, which fails the prefix check as well.
    QVERIFY2(image.startsWith(QLatin1String("https://")) && image.endsWith(QLatin1String(".png")), qPrintable(image));
}

QTEST_GUILESS_MAIN(TestMetainfo)
#include "tst_metainfo.moc"
