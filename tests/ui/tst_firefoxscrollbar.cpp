// What the Firefox picture takes from Firefox ESR: the thumb's place and
// length in scroll boxes of many sizes, and its colours under the pointer
// and pressed, each row read off a Firefox screenshot (a box with a
// vertical bar only, so that its track is as long as the box is high).

#include "firefoxscrollbar.h"

#include <QTest>

class TestFirefoxScrollbar : public QObject
{
    Q_OBJECT

private slots:
    void thumbAsFirefoxDrawsIt_data();
    void thumbAsFirefoxDrawsIt();
    void thumbColours_data();
    void thumbColours();
};

void TestFirefoxScrollbar::thumbAsFirefoxDrawsIt_data()
{
    QTest::addColumn<int>("thickness");
    QTest::addColumn<int>("box");     // the box's height, its track's length
    QTest::addColumn<int>("content"); // the height of what it scrolls
    QTest::addColumn<int>("start");   // the thumb's first row, from the top
    QTest::addColumn<int>("length");  // and its rows, blended ends included
    QTest::addColumn<int>("left");    // its first column, from the bar's left
    QTest::addColumn<int>("width");

    // auto: a fifth of the box overlaps on a page step, at most three lines
    // of 19 pixels; the slot never below 40.
    const int rows[][3] = {{100, 150, 56}, {100, 300, 34}, {100, 600, 34}, {150, 300, 61},  {200, 300, 117},
                           {200, 600, 51}, {200, 1200, 34}, {250, 500, 105}, {250, 2500, 34}, {300, 450, 180},
                           {300, 900, 80}, {300, 1800, 36}, {350, 700, 153}, {400, 800, 179}, {400, 1200, 114}};
    for (const auto &row : rows)
        QTest::addRow("auto, %d in %d", row[0], row[1]) << 12 << row[0] << row[1] << 3 << row[2] << 3 << 6;
    const int thinRows[][3] = {{100, 150, 59}, {100, 300, 37}, {100, 600, 37}, {300, 900, 83}, {300, 1800, 39}};
    for (const auto &row : thinRows)
        QTest::addRow("thin, %d in %d", row[0], row[1]) << 6 << row[0] << row[1] << 2 << row[2] << 2 << 3;
}

void TestFirefoxScrollbar::thumbAsFirefoxDrawsIt()
{
    QFETCH(int, thickness);
    QFETCH(int, box);
    QFETCH(int, content);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(int, left);
    QFETCH(int, width);
    const double slot = firefox::thumbSlot(box, box, content);
    const QRectF thumb = firefox::verticalThumb(100, 0, thickness, slot, 1);
    QCOMPARE(thumb, QRectF(100 + left, start, width, length));
    // At twice the pixels the thumb keeps its CSS size within half a pixel.
    const QRectF sharp = firefox::verticalThumb(100, 0, thickness, slot, 2);
    QVERIFY(qAbs(sharp.height() - thumb.height()) <= 0.5);
    QVERIFY(qAbs(sharp.width() - (thickness / 2.0)) <= 0.5);
}

void TestFirefoxScrollbar::thumbColours_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("hover");
    QTest::addColumn<QString>("active");

    // A light thumb darkens; a dark one lightens.
    QTest::newRow("light blue") << "#3080D0" << "#1167AE" << "#003A78";
    QTest::newRow("near black") << "#102030" << "#1D2A38" << "#424C59";
}

void TestFirefoxScrollbar::thumbColours()
{
    QFETCH(QString, face);
    QFETCH(QString, hover);
    QFETCH(QString, active);
    const QColor color(face);
    QCOMPARE(firefox::thumbColor(color, firefox::ThumbState::Rest).name().toUpper(), face);
    QCOMPARE(firefox::thumbColor(color, firefox::ThumbState::Hover).name().toUpper(), hover);
    QCOMPARE(firefox::thumbColor(color, firefox::ThumbState::Active).name().toUpper(), active);
}

QTEST_GUILESS_MAIN(TestFirefoxScrollbar)
#include "tst_firefoxscrollbar.moc"
