// Debian's Chromium draws the page of kolbrin-cli modern for a table of
// option sets: the bar's width in pixels, the thumb's and the track's
// colours, a rounded corner where the track shows through, the gap beside
// the thumb, and the dark variant's colours under a forced dark scheme.
#include "browsertest.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// For a dark variant from a file: a red thumb on a black track.
const QByteArray nightScheme("[Vorlind Kolbrin Farbschema]\r\n"
                             "Arrow=16777215\r\nScrollbar=0\r\nDLight=0\r\nHighlight=0\r\n"
                             "Darkshadow=0\r\nShadow=0\r\nFace=2237627\r\nBackground=0\r\n");

QRgb pixel(const QImage &shot, int x, int y)
{
    return shot.pixel(x, y) & 0xFFFFFF;
}

QString hex(QRgb rgb)
{
    return QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0')).toUpper();
}

} // namespace

class TestChromiumOptions : public QObject
{
    Q_OBJECT

private slots:
    void optionSets_data();
    void optionSets();
};

void TestChromiumOptions::optionSets_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("dark");     // the dark colour scheme forced
    QTest::addColumn<int>("width");     // of the box's bar, in pixels
    QTest::addColumn<QRgb>("face");     // the thumb, at its middle
    QTest::addColumn<QRgb>("track");
    QTest::addColumn<bool>("rounded");  // the thumb's top left pixel shows the track
    QTest::addColumn<int>("gap");       // columns of track left of the thumb

    QTest::newRow("flat 8, radius 4") << QStringList{"--look", "flat", "--width", "8", "--radius", "4"} << false << 8
                                      << QRgb(0x3E6B32) << QRgb(0xD9E6CF) << true << 0;
    QTest::newRow("flat 12, gap 2, radius 6")
        << QStringList{"--look", "flat", "--width", "12", "--gap", "2", "--radius", "6"} << false << 12
        << QRgb(0x3E6B32) << QRgb(0xD9E6CF) << true << 2;
    QTest::newRow("flat 16, square") << QStringList{"--look", "flat"} << false << 16 << QRgb(0x3E6B32)
                                     << QRgb(0xD9E6CF) << false << 0;
    QTest::newRow("classic 24") << QStringList{"--width", "24"} << false << 24 << QRgb(0x3E6B32) << QRgb(0xD9E6CF)
                                << false << 0;
    QTest::newRow("automatic dark variant, light scheme in force")
        << QStringList{"--look", "flat", "--dark", "auto"} << false << 16 << QRgb(0x3E6B32) << QRgb(0xD9E6CF) << false
        << 0;
    QTest::newRow("automatic dark variant, dark forced")
        << QStringList{"--look", "flat", "--dark", "auto"} << true << 16 << QRgb(0x49763D) << QRgb(0x081002) << false
        << 0;
    QTest::newRow("dark variant from a file, classic 24, dark forced")
        << QStringList{"--width", "24", "--dark", "%1/nacht.kwm"} << true << 24 << QRgb(0xBB2422) << QRgb(0x000000)
        << false << 0;
}

void TestChromiumOptions::optionSets()
{
    QFETCH(QStringList, options);
    QFETCH(bool, dark);
    QFETCH(int, width);
    QFETCH(QRgb, face);
    QFETCH(QRgb, track);
    QFETCH(bool, rounded);
    QFETCH(int, gap);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile night(dir.filePath(QStringLiteral("nacht.kwm")));
    QVERIFY(night.open(QIODevice::WriteOnly) && night.write(nightScheme) == nightScheme.size());
    night.close();
    for (QString &option : options)
        option.replace(QStringLiteral("%1"), dir.path());
    const QString page = makeTestPage(dir.path(), forestScheme, options);
    if (page.isEmpty())
        return;
    const QImage shot = chromiumScreenshot(dir.path(), page, dark);
    if (shot.isNull())
        return;
    const QString kept = keepScreenshot(shot, QStringLiteral("chromium-options"));

    const ScrollbarSpot box = findBoxScrollbar(shot);
    QVERIFY2(box.found(), qPrintable(kept));
    QCOMPARE(box.right - box.left + 1, width);

    // The box is scrolled to the top: the thumb starts at the top of a flat
    // bar and below the button of a classic one (a square of the bar's
    // width), and the track fills the bottom of the bar. Its first row is
    // the first that is not track down the middle (a round top is blended
    // there).
    const int middle = (box.left + box.right) / 2;
    int top = options.contains(QStringLiteral("flat")) ? box.top : box.top + width;
    while (top < box.bottom && pixel(shot, middle, top) == track)
        ++top;
    QVERIFY2(top < box.top + 40, qPrintable(QStringLiteral("no thumb down column %1 (%2)").arg(middle).arg(kept)));
    QCOMPARE(hex(pixel(shot, middle, top + 10)), hex(face));
    QCOMPARE(hex(pixel(shot, middle, box.bottom - width - 20)), hex(track));

    if (rounded) {
        QCOMPARE(hex(pixel(shot, box.left + gap, top)), hex(track));
        QCOMPARE(hex(pixel(shot, box.left + gap, top + 10)), hex(face));
    }
    for (int x = box.left; x < box.left + gap; ++x)
        QCOMPARE(hex(pixel(shot, x, top + 10)), hex(track));
    if (gap > 0)
        QCOMPARE(hex(pixel(shot, box.right - gap + 1, top + 10)), hex(track));
}

QTEST_GUILESS_MAIN(TestChromiumOptions)
#include "tst_chromiumoptions.moc"
