// Colour values as CSS Color 4 writes them, read through the CSS reader.

#include "csscolor.h"
#include "schemetesting.h"

#include <QtTest>

namespace {

// Wraps the text as the one declaration "color: <text>" and reads that declaration's value as a
// colour; if the reader finds no declaration at all, a default-constructed CssColor comes back and
// the kind checks below decide the row.
CssColor colourOf(const QString &text)
{
    const CssDeclarations declarations = parseCssDeclarations(QStringLiteral("color: ") + text);
    return declarations.empty() ? CssColor{} : parseCssColor(declarations.front().value);
}

} // namespace

// Three data-driven checks: text that must read as a colour with an exact alpha, text that must be
// rejected with a given kind, and blending a colour with alpha over a background.
class TestCssColor : public QObject
{
    Q_OBJECT

private slots:
    void colours_data();
    void colours();
    void notColours_data();
    void notColours();
    void blendOverBackground_data();
    void blendOverBackground();
};

// Each row gives the text, the colour it must resolve to and its alpha from 0 to 1; web() gives
// the expected colour from its 0xRRGGBB value.
void TestCssColor::colours_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TColor>("color");
    QTest::addColumn<double>("alpha");

    QTest::newRow("named") << "RebeccaPurple" << web(0x663399) << 1.0;
    QTest::newRow("named, grey with e") << "lightslategrey" << web(0x778899) << 1.0;
    QTest::newRow("transparent") << "transparent" << web(0x000000) << 0.0;
    // Three digits are each doubled: 9, C, F become 99, CC, FF.
    QTest::newRow("#rgb") << "#9cF" << web(0x99CCFF) << 1.0;
    // The fourth digit is alpha: 8 doubles to 0x88, and 0x88 / 255 is about 0.533.
    QTest::newRow("#rgba, alpha last") << "#0F08" << web(0x00FF00) << 0x88 / 255.0;
    QTest::newRow("#rrggbb") << "#3366cc" << web(0x3366CC) << 1.0;
    QTest::newRow("#rrggbbaa, alpha last") << "#11223380" << web(0x112233) << 0x80 / 255.0;
    QTest::newRow("rgb, commas") << "rgb(200, 220, 240)" << web(0xC8DCF0) << 1.0;
    QTest::newRow("rgb, percentages") << "rgb(100%, 50%, 0%)" << web(0xFF8000) << 1.0;
    QTest::newRow("rgba, commas") << "rgba(0, 0, 255, 0.25)" << web(0x0000FF) << 0.25;
    QTest::newRow("rgb, blanks and slash") << "rgb(0 128 0 / 50%)" << web(0x008000) << 0.5;
    // Each channel is clamped to 0..255 and rounded: 300 gives 255 (FF), -5 gives 0, and 12.6
    // gives 13 (0D).
    QTest::newRow("rgb, out of range clamped") << "rgb(300 -5 12.6)" << web(0xFF000D) << 1.0;
    // Numbers beyond a double's range are clamped as any out of range.
    QTest::newRow("rgb, beyond a double") << "rgb(1e999, 0, 0)" << web(0xFF0000) << 1.0;
    QTest::newRow("rgb, below minus a double") << "rgb(0 -1e999 255)" << web(0x0000FF) << 1.0;
    QTest::newRow("rgb, percentage beyond a double") << "rgb(0% 1e999% 0%)" << web(0x00FF00) << 1.0;
    QTest::newRow("rgba, alpha beyond a double") << "rgba(0, 0, 255, 1e999)" << web(0x0000FF) << 1.0;
    // 1e-999 underflows to zero, so the alpha is 0 and not some tiny positive value.
    QTest::newRow("rgba, alpha of minute size") << "rgba(0, 0, 255, 1e-999)" << web(0x0000FF) << 0.0;
    // "none" in a channel counts as 0, so only green is left at 255.
    QTest::newRow("rgb, none") << "rgb(none 255 none)" << web(0x00FF00) << 1.0;
    QTest::newRow("hsl, commas") << "hsl(120, 100%, 25%)" << web(0x008000) << 1.0;
    QTest::newRow("hsla, blanks") << "hsla(240 100% 50% / .5)" << web(0x0000FF) << 0.5;
    // 0.5turn is 180 degrees, the hue of cyan; in the next row, -120deg wraps round to 240, the
    // hue of blue.
    QTest::newRow("hsl, turn") << "hsl(0.5turn 100% 50%)" << web(0x00FFFF) << 1.0;
    QTest::newRow("hsl, negative degrees") << "hsl(-120deg, 100%, 50%)" << web(0x0000FF) << 1.0;
    QTest::newRow("hwb") << "hwb(0 0% 0%)" << web(0xFF0000) << 1.0;
    // White and black add up to 120%, so both are scaled by 100/120 to 50% each, and the grey of
    // 127.5 rounds to 128 (0x80).
    QTest::newRow("hwb, white and black over 100%") << "hwb(90 60% 60%)" << web(0x808080) << 1.0;
    QTest::newRow("upper-case function") << "RGB(1, 2, 3)" << web(0x010203) << 1.0;
    // The CSS escape \65, ended by the space after it, stands for "e", so the name reads as "red".
    QTest::newRow("escaped name") << "r\\65 d" << web(0xFF0000) << 1.0;
    // System colours must stay as their symbolic TColor constants rather than RGB values;
    // ThreeDFace is an alias of ButtonFace.
    QTest::newRow("system ButtonFace") << "ButtonFace" << clBtnFace << 1.0;
    QTest::newRow("system ThreeDFace") << "threedface" << clBtnFace << 1.0;
    QTest::newRow("system ThreeDShadow") << "ThreeDShadow" << clBtnShadow << 1.0;
    QTest::newRow("system ThreeDDarkShadow") << "ThreeDDarkShadow" << cl3DDkShadow << 1.0;
    QTest::newRow("system ThreeDLightShadow") << "ThreeDLightShadow" << cl3DLight << 1.0;
    QTest::newRow("system ButtonHighlight") << "ButtonHighlight" << clBtnHighlight << 1.0;
    QTest::newRow("system ButtonText") << "ButtonText" << clBtnText << 1.0;
    QTest::newRow("system Scrollbar") << "Scrollbar" << clScrollBar << 1.0;
}

void TestCssColor::colours()
{
    QFETCH(QString, text);
    QFETCH(TColor, color);
    QFETCH(double, alpha);
    const CssColor read = colourOf(text);
    QCOMPARE(read.kind, CssColor::Color);
    QCOMPARE(read.color, color);
    // The alpha is compared within 1e-9 and not exactly, because values such as 0x88 / 255 have no
    // exact double; on failure, the alpha that was read is shown.
    QVERIFY2(std::abs(read.alpha - alpha) < 1e-9, qPrintable(QString::number(read.alpha)));
}

// Invalid rows are text that can never be a colour; Unresolvable rows need context the reader
// lacks: variables, calc(), currentColor or inherit.
void TestCssColor::notColours_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");

    const int invalid = CssColor::Invalid, unresolvable = CssColor::Unresolvable;
    QTest::newRow("two values") << "rgb(1, 2)" << invalid;
    QTest::newRow("trailing comma") << "rgb(1, 2, 3,)" << invalid;
    // The comma syntax takes all numbers or all percentages, never a mix of them.
    QTest::newRow("commas mixing numbers and percentages") << "rgb(10%, 2, 3)" << invalid;
    QTest::newRow("slash in the comma syntax") << "rgb(1, 2, 3 / 1)" << invalid;
    QTest::newRow("hwb with commas") << "hwb(0, 0%, 0%)" << invalid;
    QTest::newRow("hsl, saturation without percent in commas") << "hsl(0, 100, 50%)" << invalid;
    // A hex colour has 3, 4, 6 or 8 digits, so five is rejected.
    QTest::newRow("five hex digits") << "#abcde" << invalid;
    QTest::newRow("not hex") << "#ggg" << invalid;
    QTest::newRow("unknown name") << "brandblue" << invalid;
    QTest::newRow("a length") << "12px" << invalid;
    QTest::newRow("a string") << "\"#fff\"" << invalid;
    QTest::newRow("two colours") << "red blue" << invalid;
    QTest::newRow("var") << "var(--brand)" << unresolvable;
    QTest::newRow("var with fallback") << "var(--brand, #fff)" << unresolvable;
    QTest::newRow("calc in rgb is still no colour") << "calc(1 + 2)" << unresolvable;
    QTest::newRow("currentColor") << "currentColor" << unresolvable;
    QTest::newRow("inherit") << "inherit" << unresolvable;
}

void TestCssColor::notColours()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    // The kind is compared as an int because the column holds plain ints.
    QCOMPARE(int(colourOf(text).kind), kind);
}

// Each row blends `color` at `alpha` over `background`, and the result must equal `blended`.
void TestCssColor::blendOverBackground_data()
{
    QTest::addColumn<TColor>("color");
    QTest::addColumn<double>("alpha");
    QTest::addColumn<TColor>("background");
    QTest::addColumn<TColor>("blended");

    // Red over blue, so that alpha and 1 - alpha swapped show in every row
    // but the middle one.
    QTest::newRow("alpha 0: the background") << web(0xFF0000) << 0.0 << web(0x0000FF) << web(0x0000FF);
    QTest::newRow("alpha 1: the colour") << web(0xFF0000) << 1.0 << web(0x0000FF) << web(0xFF0000);
    // Red is 255 × 0.25 = 63.75, rounded to 64 (0x40), and blue is 255 × 0.75 = 191.25, rounded to
    // 191 (0xBF); the next row mirrors this.
    QTest::newRow("a quarter") << web(0xFF0000) << 0.25 << web(0x0000FF) << web(0x4000BF);
    QTest::newRow("three quarters") << web(0xFF0000) << 0.75 << web(0x0000FF) << web(0xBF0040);
    QTest::newRow("half, rounded up") << web(0xFFFFFF) << 0.5 << web(0x000000) << web(0x808080);
    // Under the classic table the shadow colour resolves to 0x808080 (see the last row), and (128
    // + 255) / 2 = 191.5 rounds to 192 (0xC0).
    QTest::newRow("a system colour, half") << clBtnShadow << 0.5 << clWhite << web(0xC0C0C0);
    // At full alpha the result keeps the system constant instead of resolving it to RGB.
    QTest::newRow("a system colour, opaque, stays one") << clBtnShadow << 1.0 << clWhite << clBtnShadow;
    QTest::newRow("alpha 0 over a system colour: it resolved") << web(0xFF0000) << 0.0 << clBtnShadow << web(0x808080);
}

void TestCssColor::blendOverBackground()
{
    QFETCH(TColor, color);
    QFETCH(double, alpha);
    QFETCH(TColor, background);
    QFETCH(TColor, blended);
    // The classic table is installed first so that system colours resolve to the RGB values these
    // rows expect, whatever table was in place before.
    installSystemColorTable(classicSystemColorTable());
    QCOMPARE(blendOver(color, alpha, background), blended);
}

QTEST_GUILESS_MAIN(TestCssColor)
#include "tst_csscolor.moc"
