// The button pictures for screens of device pixel ratio 2: each @2x file in
// the resources is its 1x picture at twice the size in the same colours
// (nothing blended into the magenta that the buttons show transparent), and
// where the 1x art has staircases they are drawn finer than 2 x 2 blocks.
#include "pictures.h"

#include <QImage>
#include <QSet>
#include <QTest>

namespace {

QSet<QRgb> coloursOf(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return colours;
}

} // namespace

class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Q_INIT_RESOURCE(kolbrin); }
    void doubleSize_data();
    void doubleSize();
};

void TestPictures::doubleSize_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("diagonals"); // staircases in the 1x art that 2x draws finer

    QTest::newRow("new") << QStringLiteral("new") << true; // the folded corner
    QTest::newRow("open") << QStringLiteral("open") << true;
    QTest::newRow("save") << QStringLiteral("save") << false;
    QTest::newRow("code") << QStringLiteral("code") << true;
    QTest::newRow("page") << QStringLiteral("page") << false;
    QTest::newRow("web") << QStringLiteral("web") << true;
}

void TestPictures::doubleSize()
{
    QFETCH(QString, name);
    QFETCH(bool, diagonals);

    const QImage single = loadPng(QStringLiteral(":/pictures/%1.png").arg(name));
    const QImage twice = loadPng(QStringLiteral(":/pictures/%1@2x.png").arg(name));
    QCOMPARE(single.size(), QSize(16, 16));
    QCOMPARE(twice.size(), QSize(32, 32));
    QVERIFY(!twice.hasAlphaChannel());
    QVERIFY(coloursOf(twice).contains(qRgb(0xFF, 0x00, 0xFF)));
    QCOMPARE(coloursOf(twice), coloursOf(single));

    if (diagonals) {
        const QImage blocks = single.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        QVERIFY(twice.convertToFormat(QImage::Format_RGB32) != blocks.convertToFormat(QImage::Format_RGB32));
    }
}

QTEST_GUILESS_MAIN(TestPictures)
#include "tst_pictures.moc"
