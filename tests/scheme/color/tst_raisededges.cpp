// The one rule for edges that look raised, and its line in the check.

#include "raisededges.h"
#include "schemetesting.h"

#include <QtTest>


namespace {

// The five colours of the bevel as grey levels, from light to dark.
TColorScheme bevel(int highlight, int dlight, int face, int shadow, int darkshadow)
{
    // Every role outside the bevel keeps its default value, so each row differs only in the five
    // roles set below.
    TColorScheme s = DefaultScheme;
    // Multiplying a level by 0x010101 copies it into all three bytes, so 192 gives 0xC0C0C0, a
    // neutral grey, and the levels order the greys directly.
    s.Highlight = highlight * 0x010101;
    s.DLight = dlight * 0x010101;
    s.Face = face * 0x010101;
    s.Shadow = shadow * 0x010101;
    s.Darkshadow = darkshadow * 0x010101;
    return s;
}

} // namespace

class TestRaisedEdges : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init before every test function, so each row sees the classic table; the
    // default scheme's row is named for that table, and its verdict is tied to it.
    void init() { installSystemColorTable(classicSystemColorTable()); }
    void rule_data();
    void rule();
    void line_data();
    void line();
};

void TestRaisedEdges::rule_data()
{
    QTest::addColumn<TColorScheme>("scheme");
    QTest::addColumn<bool>("raised");

    QTest::newRow("default scheme, classic table") << DefaultScheme << true;
    // Levels falling strictly from highlight 255 to dark shadow 0 count as raised.
    QTest::newRow("classic grey") << bevel(255, 223, 192, 128, 0) << true;
    // Equal neighbours still pass: highlight, 3D light and face all at 255 are raised, so the
    // order need not be strict at the top, nor, in the next row, at the bottom.
    QTest::newRow("white face, shadows only") << bevel(255, 255, 255, 128, 22) << true;
    QTest::newRow("black face, light edges only") << bevel(190, 72, 0, 0, 0) << true;
    QTest::newRow("flat") << bevel(192, 192, 192, 192, 192) << false;
    QTest::newRow("sunken") << bevel(0, 128, 192, 223, 255) << false;
    // Swapping any one neighbouring pair breaks the order: here highlight 223 sits below 3D light
    // 255.
    QTest::newRow("highlight below 3D light") << bevel(223, 255, 192, 128, 0) << false;
    QTest::newRow("dark shadow above shadow") << bevel(255, 223, 192, 0, 128) << false;
    // A single level off by one or two from the face, 190 below or 193 above a face of 192, is
    // enough to fail.
    QTest::newRow("3D light below face") << bevel(255, 190, 192, 128, 0) << false;
    QTest::newRow("shadow above face") << bevel(255, 223, 192, 193, 0) << false;
    // The same luminance order can differ in lightness only through hue;
    // pure blue is darker than the grey #808080 in both.
    TColorScheme blueShadow = bevel(255, 223, 192, 128, 0);
    // Only Shadow changes; pure blue must still fall between the face at 192 and the dark shadow
    // at 0 in the order the rule uses.
    blueShadow.Shadow = clBlue;
    QTest::newRow("blue shadow") << blueShadow << true;
}

void TestRaisedEdges::rule()
{
    QFETCH(TColorScheme, scheme);
    QFETCH(bool, raised);
    QCOMPARE(edgesLookRaised(scheme), raised);
}

void TestRaisedEdges::line_data()
{
    QTest::addColumn<TColorScheme>("scheme");
    QTest::addColumn<QString>("line");

    // The line lists the five colours as upper-case hex in bevel order, then the verdict and its
    // reason, and ends in a newline.
    QTest::newRow("raised") << bevel(255, 223, 192, 128, 0)
                            << QStringLiteral("Kanten (Highlight #FFFFFF, 3DLight #DFDFDF, Face #C0C0C0, Shadow "
                                              "#808080, Darkshadow #000000): erhaben (hell nach dunkel geordnet)\n");
    // A white face between black edges is out of order, giving the negative verdict.
    QTest::newRow("flat") << bevel(0, 0, 255, 0, 0)
                          << QStringLiteral("Kanten (Highlight #000000, 3DLight #000000, Face #FFFFFF, Shadow "
                                            "#000000, Darkshadow #000000): nicht erhaben (nicht hell nach dunkel "
                                            "geordnet)\n");
}

void TestRaisedEdges::line()
{
    QFETCH(TColorScheme, scheme);
    QFETCH(QString, line);
    // Compared exactly, so any change of wording, colour order or the trailing newline fails.
    QCOMPARE(raisedEdgesLine(scheme), line);
}

QTEST_GUILESS_MAIN(TestRaisedEdges)
#include "tst_raisededges.moc"
