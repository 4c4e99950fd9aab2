#include "colorscheme.h"
#include "htmlcode.h"
#include "pagefile.h"
#include "schemefile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Reading and writing scheme and page files on the temporary folder's disk.
// The read rows grow from a typical file to 4 MiB with many sections, the
// scheme's section last, to show that reading grows with the file's size.
class BenchFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void readSchemeFile_data();
    void readSchemeFile();
    void writeSchemeFile_data();
    void writeSchemeFile();
    void writePageFile();

private:
    QString fixture(qsizetype size);
    QTemporaryDir m_dir;
};

// A scheme file of about `size` bytes (0: the nine lines alone), with other
// sections before the scheme's.
QString BenchFiles::fixture(qsizetype size)
{
    const QString name = m_dir.filePath(QStringLiteral("scheme-%1.kwm").arg(size));
    QByteArray content;
    for (int i = 0; content.size() < size; ++i)
        content += "[Other " + QByteArray::number(i) + "]\r\nArrow=1\r\nFace=2\r\nNote=some text here\r\n\r\n";
    content += "[Vorlind Kolbrin Farbschema]\r\nArrow=-16777198\r\nScrollbar=-16777216\r\nDLight=-16777194\r\n"
               "Highlight=-16777196\r\nDarkshadow=-16777195\r\nShadow=-16777200\r\nFace=-16777201\r\n"
               "Background=16777215\r\n";
    QFile file(name);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return name;
}

void BenchFiles::readSchemeFile_data()
{
    QTest::addColumn<qsizetype>("size");
    QTest::newRow("typical") << qsizetype(0);
    QTest::newRow("64 KiB") << qsizetype(64 * 1024);
    QTest::newRow("256 KiB") << qsizetype(256 * 1024);
    QTest::newRow("1 MiB") << qsizetype(1024 * 1024);
    QTest::newRow("4 MiB") << qsizetype(4 * 1024 * 1024);
}

void BenchFiles::readSchemeFile()
{
    QFETCH(qsizetype, size);
    const QString name = fixture(size);
    QCOMPARE(ReadSchemeFile(name), DefaultScheme);
    QBENCHMARK {
        const TColorScheme scheme = ReadSchemeFile(name);
        Q_UNUSED(scheme);
    }
}

void BenchFiles::writeSchemeFile_data()
{
    QTest::addColumn<qsizetype>("size");
    QTest::newRow("typical") << qsizetype(0);
    QTest::newRow("1 MiB") << qsizetype(1024 * 1024);
}

void BenchFiles::writeSchemeFile()
{
    QFETCH(qsizetype, size);
    const QString name = fixture(size);
    QBENCHMARK {
        WriteSchemeFile(name, DefaultScheme);
    }
}

void BenchFiles::writePageFile()
{
    const TColorScheme s = DefaultScheme;
    const QString page = BuildHtmlCode(s.Arrow, s.Scrollbar, s.DLight, s.Highlight, s.Darkshadow, s.Shadow, s.Face);
    const QString name = m_dir.filePath(QStringLiteral("seite.html"));
    QBENCHMARK {
        WritePageFile(name, page);
    }
}

QTEST_GUILESS_MAIN(BenchFiles)
#include "bench_files.moc"
