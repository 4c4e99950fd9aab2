// Oklab against the published reference values, and the way back to sRGB.

#include "colormeasures.h"
#include "contrast.h"
#include "oklab.h"

#include <QtTest>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using Vector = std::array<double, 3>;
using Matrix = std::array<Vector, 3>;

Vector times(const Matrix &m, const Vector &v)
{
    Vector result{};
    for (int i = 0; i < 3; ++i)
        result[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
    return result;
}

// The published reference path, CIE XYZ (D65, Y of white = 1) to Oklab
// through its two matrices, written out apart from the code's own
// shortcut from linear sRGB.
OkLab referenceOklab(const Vector &xyz)
{
    constexpr Matrix toLms{{{0.8189330101, 0.3618667424, -0.1288597137},
                            {0.0329845436, 0.9293118715, 0.0361456387},
                            {0.0482003018, 0.2643662691, 0.6338517070}}};
    constexpr Matrix toLab{{{0.2104542553, 0.7936177850, -0.0040720468},
                            {1.9779984951, -2.4285922050, 0.4505937099},
                            {0.0259040371, 0.7827717662, -0.8086757660}}};
    Vector lms = times(toLms, xyz);
    for (double &c : lms)
        c = std::cbrt(c);
    const Vector lab = times(toLab, lms);
    return {lab[0], lab[1], lab[2]};
}

// An sRGB colour 0x00BBGGRR in CIE XYZ, by the sRGB standard's curve and
// matrix.
Vector xyzOf(uint rgb)
{
    constexpr Matrix toXyz{{{0.41239079926595934, 0.357584339383878, 0.1804807884018343},
                            {0.21263900587151027, 0.715168678767756, 0.07219231536073371},
                            {0.01933081871559182, 0.11919477979462598, 0.9505321522496607}}};
    Vector linear{};
    for (int i = 0; i < 3; ++i) {
        const double c = ((rgb >> (8 * i)) & 0xFF) / 255.0;
        linear[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    return times(toXyz, linear);
}

} // namespace

class TestOklab : public QObject
{
    Q_OBJECT

private slots:
    void referenceXyz_data();
    void referenceXyz();
    void everyShortHexColourFollowsTheReferencePath();
    void referenceSrgb_data();
    void referenceSrgb();
    void everyShortHexColourRoundTrips();
    void outOfGamutKeepsHueAndLightness_data();
    void outOfGamutKeepsHueAndLightness();
    void reachContrast_data();
    void reachContrast();
    void promisesOverTheRange();
};

void TestOklab::referenceXyz_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("z");
    QTest::addColumn<double>("L");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");

    // The table of the reference conversion, three decimals as published.
    QTest::newRow("white D65") << 0.950 << 1.000 << 1.089 << 1.000 << 0.000 << 0.000;
    QTest::newRow("X") << 1.000 << 0.000 << 0.000 << 0.450 << 1.236 << -0.019;
    QTest::newRow("Y") << 0.000 << 1.000 << 0.000 << 0.922 << -0.671 << 0.263;
    QTest::newRow("Z") << 0.000 << 0.000 << 1.000 << 0.153 << -1.415 << -0.449;
}

void TestOklab::referenceXyz()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, z);
    QFETCH(double, L);
    QFETCH(double, a);
    QFETCH(double, b);
    const OkLab lab = referenceOklab({x, y, z});
    QVERIFY2(std::abs(lab.L - L) < 0.0015 && std::abs(lab.a - a) < 0.0015 && std::abs(lab.b - b) < 0.0015,
             qPrintable(QStringLiteral("%1 %2 %3").arg(lab.L).arg(lab.a).arg(lab.b)));
}

// The code goes from linear sRGB to Oklab in one matrix; it agrees with the
// reference path through XYZ to well within what eight bits can tell.
void TestOklab::everyShortHexColourFollowsTheReferencePath()
{
    for (uint r = 0; r < 16; ++r) {
        for (uint g = 0; g < 16; ++g) {
            for (uint b = 0; b < 16; ++b) {
                const uint rgb = r * 0x11 | g * 0x11 << 8 | b * 0x11 << 16;
                const OkLab lab = srgbToOklab(rgb);
                const OkLab reference = referenceOklab(xyzOf(rgb));
                QVERIFY2(std::abs(lab.L - reference.L) < 5e-4 && std::abs(lab.a - reference.a) < 5e-4
                             && std::abs(lab.b - reference.b) < 5e-4,
                         qPrintable(QString::number(rgb, 16)));
            }
        }
    }
}

void TestOklab::referenceSrgb_data()
{
    QTest::addColumn<uint>("rgb"); // 0x00BBGGRR
    QTest::addColumn<double>("L");
    QTest::addColumn<double>("C");
    QTest::addColumn<double>("h");

    // As CSS Color 4 gives them in oklch().
    QTest::newRow("red") << 0x0000FFu << 0.62796 << 0.25768 << 29.234;
    QTest::newRow("lime") << 0x00FF00u << 0.86644 << 0.29483 << 142.495;
    QTest::newRow("blue") << 0xFF0000u << 0.45201 << 0.31321 << 264.052;
    QTest::newRow("white") << 0xFFFFFFu << 1.0 << 0.0 << 0.0;
    QTest::newRow("black") << 0x000000u << 0.0 << 0.0 << 0.0;
}

void TestOklab::referenceSrgb()
{
    QFETCH(uint, rgb);
    QFETCH(double, L);
    QFETCH(double, C);
    QFETCH(double, h);
    const OkLch lch = toOklch(srgbToOklab(rgb));
    QVERIFY2(std::abs(lch.L - L) < 1e-4 && std::abs(lch.C - C) < 1e-4 && (C < 1e-3 || hueDistance(lch.h, h) < 0.01),
             qPrintable(QStringLiteral("%1 %2 %3").arg(lch.L).arg(lch.C).arg(lch.h)));
}

void TestOklab::everyShortHexColourRoundTrips()
{
    for (uint r = 0; r < 16; ++r) {
        for (uint g = 0; g < 16; ++g) {
            for (uint b = 0; b < 16; ++b) {
                const uint rgb = r * 0x11 | g * 0x11 << 8 | b * 0x11 << 16;
                const OkLab lab = srgbToOklab(rgb);
                QCOMPARE(oklabToSrgb(lab), rgb);
                QCOMPARE(oklchToSrgb(toOklch(lab)), rgb);
            }
        }
    }
}

void TestOklab::outOfGamutKeepsHueAndLightness_data()
{
    QTest::addColumn<double>("L");
    QTest::addColumn<double>("C");
    QTest::addColumn<double>("h");

    QTest::newRow("vivid green") << 0.7 << 0.4 << 150.0;
    QTest::newRow("dark blue") << 0.2 << 0.3 << 260.0;
    QTest::newRow("light red") << 0.95 << 0.2 << 25.0;
}

void TestOklab::outOfGamutKeepsHueAndLightness()
{
    QFETCH(double, L);
    QFETCH(double, C);
    QFETCH(double, h);
    const OkLch mapped = toOklch(srgbToOklab(oklchToSrgb({L, C, h})));
    // Rounding to bytes moves a colour by well under these bounds; each row
    // lies so far outside sRGB that it gives up more chroma than rounding
    // could take.
    QVERIFY2(std::abs(mapped.L - L) < 0.01 && hueDistance(mapped.h, h) < 3.0 && mapped.C < C - 0.05,
             qPrintable(QStringLiteral("%1 %2 %3").arg(mapped.L).arg(mapped.C).arg(mapped.h)));
}

void TestOklab::reachContrast_data()
{
    QTest::addColumn<uint>("rgb");
    QTest::addColumn<uint>("against");
    QTest::addColumn<double>("ratio");

    QTest::newRow("already enough") << 0x000000u << 0xFFFFFFu << 3.0;
    QTest::newRow("grey on grey goes lighter") << 0x909090u << 0x808080u << 3.0;
    QTest::newRow("dark on dark goes lighter") << 0x202020u << 0x303030u << 4.5;
    QTest::newRow("light on white turns dark") << 0xEEEEEEu << 0xFFFFFFu << 3.0;
    QTest::newRow("brand blue on its own colour") << 0xCC6633u << 0xCC6633u << 3.0;
    QTest::newRow("mid grey, 4.5") << 0x777777u << 0x777777u << 4.5;
}

void TestOklab::reachContrast()
{
    QFETCH(uint, rgb);
    QFETCH(uint, against);
    QFETCH(double, ratio);
    const std::uint32_t result = ::reachContrast(rgb, against, ratio);
    QVERIFY2(contrastRatio(TColor(result), TColor(against)) >= ratio, qPrintable(QString::number(result, 16)));
    if (contrastRatio(TColor(rgb), TColor(against)) >= ratio)
        QCOMPARE(result, std::uint32_t(rgb));
    // The hue stays where the colour has one to keep.
    const OkLch before = toOklch(srgbToOklab(rgb)), after = toOklch(srgbToOklab(result));
    if (before.C > 0.05 && after.C > 0.05)
        QVERIFY(hueDistance(before.h, after.h) < 5.0);
}

// Over a grid of Oklch (lightness 0.15 to 0.95, chroma to 0.4, every 5
// degrees of hue) the way back to sRGB keeps lightness and hue and only gives
// up chroma; over every #RGB colour against three walks through the same
// colours reachContrast reaches 3, 4.5 and 7:1, or gives the better of black
// and white, leaves a colour that has the ratio alone, and keeps the hue.
// Below these lightnesses 8-bit colours lie too far apart to hold a hue.
void TestOklab::promisesOverTheRange()
{
    QStringList failures;
    for (int l = 3; l <= 19; ++l) {
        for (int c = 1; c <= 20; ++c) {
            for (int h = 0; h < 360; h += 5) {
                const OkLch wanted{l * 0.05, c * 0.02, double(h)};
                const std::uint32_t rgb = oklchToSrgb(wanted);
                const OkLch got = toOklch(srgbToOklab(rgb));
                if (std::abs(got.L - wanted.L) > 0.01 || got.C > wanted.C + 0.005
                    || (got.C >= 0.03 && hueDistance(got.h, wanted.h) > 4.0))
                    failures << QStringLiteral("oklch(%1 %2 %3) -> %4 (%5 %6 %7)")
                                    .arg(wanted.L).arg(wanted.C).arg(wanted.h)
                                    .arg(rgb, 6, 16, QLatin1Char('0'))
                                    .arg(got.L).arg(got.C).arg(got.h);
            }
        }
    }
    const auto shortHex = [](std::uint32_t i) { return (i >> 8) * 17 | ((i >> 4) & 0xF) * 17 << 8 | (i & 0xF) * 17 << 16; };
    for (std::uint32_t i = 0; i < 0x1000; ++i) {
        for (const std::uint32_t walk : {1u, 1237u, 2011u}) {
            const std::uint32_t rgb = shortHex(i), against = shortHex((i * walk + 611) % 0x1000);
            for (const double ratio : {3.0, 4.5, 7.0}) {
                const std::uint32_t result = ::reachContrast(rgb, against, ratio);
                const double got = contrastRatio(TColor(result), TColor(against));
                const double blackOrWhite = std::max(contrastRatio(clBlack, TColor(against)), contrastRatio(clWhite, TColor(against)));
                const OkLch before = toOklch(srgbToOklab(rgb)), after = toOklch(srgbToOklab(result));
                QString fault;
                if (got < ratio && !(got == blackOrWhite && (result == 0 || result == 0xFFFFFF)))
                    fault = QStringLiteral("below the ratio");
                else if (contrastRatio(TColor(rgb), TColor(against)) >= ratio && result != rgb)
                    fault = QStringLiteral("changed, though it had the ratio");
                else if (before.C > 0.05 && after.C > 0.05 && after.L >= 0.15 && after.L <= 0.97
                         && hueDistance(before.h, after.h) > 5.0)
                    fault = QStringLiteral("hue %1 -> %2").arg(before.h).arg(after.h);
                if (!fault.isEmpty())
                    failures << QStringLiteral("%1 against %2 for %3:1 -> %4: %5")
                                    .arg(rgb, 6, 16, QLatin1Char('0'))
                                    .arg(against, 6, 16, QLatin1Char('0'))
                                    .arg(ratio)
                                    .arg(result, 6, 16, QLatin1Char('0'))
                                    .arg(fault);
            }
        }
    }
    QVERIFY2(failures.isEmpty(), qPrintable(QString::number(failures.size()) + QStringLiteral(" cases, first: ")
                                            + failures.mid(0, 3).join(u'\n')));
}

QTEST_GUILESS_MAIN(TestOklab)
#include "tst_oklab.moc"
