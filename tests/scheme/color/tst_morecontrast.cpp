// The thumb's colours under prefers-contrast: more, for every preset in its
// light and its dark colours, in both looks, and for a sweep of random
// schemes: at least 4.5:1 against the track, the hue kept, hover and active
// still apart from the thumb where there is room.
#include "colormeasures.h"
#include "contrast.h"
#include "morecontrast.h"
#include "oklab.h"
#include "schemefile.h"
#include "schemevariants.h"
#include "testcolortable.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTest>

Q_DECLARE_METATYPE(ThumbColors)

namespace {

QString hex(TColor color)
{
    return ColorToHtml(color);
}

OkLch lchOf(TColor color)
{
    return toOklch(srgbToOklab(ColorToRGB(color) & 0xFFFFFF));
}

ThumbColors flatThumb(const TColorScheme &scheme)
{
    return {scheme.Face, automaticHover(scheme), automaticActive(scheme)};
}

// Where both colours carry enough chroma for a hue to mean anything, the
// hue within 10 degrees (8-bit rounding is all that moves it).
bool hueKept(TColor before, TColor after)
{
    const OkLch a = lchOf(before);
    const OkLch b = lchOf(after);
    return a.C < 0.05 || b.C < 0.05 || hueDistance(a.h, b.h) <= 10.0;
}

} // namespace

class TestMoreContrast : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { installSystemColorTable(testColorTable()); }
    void reachesTheMinimum_data();
    void reachesTheMinimum();
    void enoughStaysAsItIs();
    void classicThumbStaysOneColour();
};

void TestMoreContrast::reachesTheMinimum_data()
{
    QTest::addColumn<ThumbColors>("colors");
    QTest::addColumn<TColor>("track");

    const QDir presets(QStringLiteral(KOLBRIN_SOURCE_DIR "/res/schemes"));
    const QStringList files = presets.entryList({QStringLiteral("*.kwm")}, QDir::Files, QDir::Name);
    QCOMPARE(files.size(), 8);
    for (const QString &file : files) {
        const TColorScheme light = ReadSchemeFile(presets.filePath(file));
        const TColorScheme dark = automaticDarkScheme(light);
        QTest::newRow(qPrintable(file + QStringLiteral(", flat"))) << flatThumb(light) << light.Scrollbar;
        QTest::newRow(qPrintable(file + QStringLiteral(", classic")))
            << ThumbColors{light.Face, light.Face, light.Face} << light.Scrollbar;
        QTest::newRow(qPrintable(file + QStringLiteral(", dark, flat"))) << flatThumb(dark) << dark.Scrollbar;
    }
    QTest::newRow("default, system colours") << flatThumb(DefaultScheme) << DefaultScheme.Scrollbar;
    QTest::newRow("white on white") << ThumbColors{clWhite, clWhite, clWhite} << clWhite;
    QTest::newRow("black on black") << ThumbColors{0, 0, 0} << TColor(0);
    QTest::newRow("mid grey, the worst track") << ThumbColors{TColor(0x777777), TColor(0x787878), TColor(0x767676)}
                                               << TColor(0x777777);
    QTest::newRow("chosen red and maroon on silver") << ThumbColors{clSkyBlue, clRed, clMaroon} << clSilver;
    QRandomGenerator random(4545);
    for (int i = 0; i < 200; ++i) {
        TColorScheme scheme = DefaultScheme;
        scheme.Face = TColor(random.bounded(0x1000000));
        scheme.Scrollbar = TColor(random.bounded(0x1000000));
        QTest::newRow(qPrintable(QStringLiteral("random %1").arg(i))) << flatThumb(scheme) << scheme.Scrollbar;
    }
}

void TestMoreContrast::reachesTheMinimum()
{
    QFETCH(ThumbColors, colors);
    QFETCH(TColor, track);
    const ThumbColors more = moreContrastThumb(colors, track);
    const QString shown = hex(more.thumb) + u' ' + hex(more.hover) + u' ' + hex(more.active);
    for (const TColor color : {more.thumb, more.hover, more.active}) {
        QVERIFY2(contrastRatio(color, track) >= moreContrastMinimum, qPrintable(shown));
        QVERIFY2(color >= 0 && color <= 0xFFFFFF, qPrintable(shown));
    }
    QVERIFY2(hueKept(colors.thumb, more.thumb), qPrintable(shown));
    QVERIFY2(hueKept(colors.hover, more.hover), qPrintable(shown));
    QVERIFY2(hueKept(colors.active, more.active), qPrintable(shown));
    // Hover stays apart from the thumb where the thumb has a shade step of
    // room (0.08 of lightness) left beyond it, away from the track.
    const double thumbL = oklabLightness(ColorToRGB(more.thumb) & 0xFFFFFF);
    const double trackL = oklabLightness(ColorToRGB(track) & 0xFFFFFF);
    const bool room = (thumbL >= trackL ? 1.0 - thumbL : thumbL) >= 0.09;
    if (room && colors.hover != colors.thumb)
        QVERIFY2(oklabDistance(more.hover, more.thumb) >= visibleOklabDistance - 0.01, qPrintable(shown));
}

void TestMoreContrast::enoughStaysAsItIs()
{
    // Black on white already has 21:1: nothing moves.
    const ThumbColors strong{0, TColor(0x333333), TColor(0x555555)};
    QCOMPARE(moreContrastThumb(strong, clWhite), strong);
}

void TestMoreContrast::classicThumbStaysOneColour()
{
    // The classic thumb does not change under the pointer; with more contrast
    // it still does not.
    const ThumbColors classic{clSkyBlue, clSkyBlue, clSkyBlue};
    const ThumbColors more = moreContrastThumb(classic, clSilver);
    QCOMPARE(more.hover, more.thumb);
    QCOMPARE(more.active, more.thumb);
    QVERIFY(more.thumb != clSkyBlue);
}

QTEST_GUILESS_MAIN(TestMoreContrast)
#include "tst_morecontrast.moc"
