// Memory on any page: every hostile shape, at the size limit, is imported
// by a process of its own that may take no more than 300 MiB for it. The
// size comes from KOLBRIN_BOUNDS_SIZE (bytes; the limit of a page when
// unset), so that the same shapes run small under the sanitizers. Each
// import must also come out right: every shape carries the same face colour
// among its noise, and the import that stayed small must have found it.
#include "hostileshapes.h"
#include "pageimport.h"
#include "processrun.h"
#include "saferead.h"
#include "testfiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

class TestImportBounds : public QObject
{
    Q_OBJECT

private slots:
    void staysWithinMemory_data();
    void staysWithinMemory();
};

namespace {

constexpr long boundKiB = 300 * 1024;

qsizetype shapeSize()
{
    const qsizetype asked = qEnvironmentVariableIntValue("KOLBRIN_BOUNDS_SIZE");
    return asked > 0 ? qMin(asked, maxSchemeFileSize) : maxSchemeFileSize;
}

} // namespace

void TestImportBounds::staysWithinMemory_data()
{
    QTest::addColumn<int>("index");
    const QList<HostileShapeMaker> shapes = hostileShapes();
    for (int i = 0; i < shapes.size(); ++i)
        QTest::newRow(shapes[i].name.constData()) << i;
}

void TestImportBounds::staysWithinMemory()
{
    QFETCH(int, index);
    const HostileShape shape = hostileShapes().at(index).make(shapeSize());
    QVERIFY(shape.page.size() <= maxSchemeFileSize);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString page = dir.filePath(shape.isCss ? QStringLiteral("seite.css") : QStringLiteral("seite.html"));
    QVERIFY(writeContent(page, shape.page));
    for (const auto &[name, content] : shape.files)
        QVERIFY(writeContent(dir.filePath(name), content));
    const ProcessRun run = runProcess(QStringLiteral(IMPORTPROBE), {page});
    QVERIFY2(run.exitedNormally() && run.exitCode == 0, run.report().constData());
    const QList<QByteArray> words = run.out.trimmed().split(' ');
    bool number = false;
    const long grown = words.value(0).toLong(&number);
    QVERIFY2(number, run.report().constData());
    // The face colour that the shapes carry, as the probe writes it.
    const TColor face = importPageText(HostileShapes::face, true, QStringLiteral("\"face\"")).scheme.Face;
    QCOMPARE(run.out.trimmed().mid(words.value(0).size() + 1),
             "ok " + QByteArray::number(quint32(face), 16).toUpper().rightJustified(8, '0'));
    QVERIFY2(grown <= boundKiB, qPrintable(QStringLiteral("%1 MiB for %2 bytes: %3")
                                               .arg(grown / 1024)
                                               .arg(shape.page.size())
                                               .arg(QString::fromUtf8(run.out.trimmed()))));
}

QTEST_GUILESS_MAIN(TestImportBounds)
#include "tst_importbounds.moc"
