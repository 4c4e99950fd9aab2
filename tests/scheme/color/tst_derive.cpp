// A whole scheme from one face colour: the promises over every short hex
// colour and every grey (the bevel's even steps, the arrow's 7:1 and the
// contrasts, order and hues), worked examples, and the classic grey.

#include "colormeasures.h"
#include "contrast.h"
#include "schemetesting.h"
#include "derive.h"
#include "oklab.h"
#include "raisededges.h"
#include "testcolortable.h"

#include <QtTest>

#include <algorithm>
#include <cmath>


namespace {

double lightness(TColor color)
{
    return srgbToOklab(ColorToRGB(color)).L;
}

QString shown(const TColorScheme &s)
{
    QStringList parts;
    for (TColorRole role : allColorRoles)
        parts << colorRoleName(role) + QLatin1Char('=') + ColorToHtml(s[role]);
    return parts.join(u' ');
}

// Every #RGB colour, pure black and white among them, and all 256 greys.
QList<TColor> grid()
{
    QList<TColor> faces;
    for (std::uint32_t short_ = 0; short_ < 0x1000; ++short_) {
        const std::uint32_t r = (short_ >> 8) * 17, g = ((short_ >> 4) & 0xF) * 17, b = (short_ & 0xF) * 17;
        faces << TColor(r | g << 8 | b << 16);
    }
    for (std::uint32_t grey = 0; grey < 256; ++grey)
        faces << TColor(grey * 0x010101);
    return faces;
}

// What is wrong with the scheme for `face`, empty when nothing is.
QString faults(TColor face, const TColorScheme &s)
{
    QStringList found;
    if (s.Face != face)
        found << QStringLiteral("face changed");
    if (s.Background != clWhite)
        found << QStringLiteral("background");
    if (!checkSchemeContrast(s).allMeet)
        found << QStringLiteral("check");
    if (contrastRatio(s.Arrow, s.Face) < 4.5)
        found << QStringLiteral("arrow below 4.5:1");
    // 7:1 where the face's hue has it, else the better of black and white.
    const double best = std::max(contrastRatio(clBlack, face), contrastRatio(clWhite, face));
    if (contrastRatio(s.Arrow, s.Face) < std::min(7.0, best))
        found << QStringLiteral("arrow below 7:1 and below the better of black and white");
    if (!edgesLookRaised(s))
        found << QStringLiteral("not raised");

    const double L = lightness(face);
    if (L <= deriveRoomAbove && !(lightness(s.Highlight) >= lightness(s.DLight) && lightness(s.DLight) > L))
        found << QStringLiteral("light edges out of order");
    if (L >= deriveRoomBelow && !(L > lightness(s.Shadow) && lightness(s.Shadow) >= lightness(s.Darkshadow)))
        found << QStringLiteral("shadows out of order");

    // The bevel spans 0.8 in four even steps, half on each side where the
    // face has the room, else all the room one side has (halved) and the
    // rest on the other. Where the steps land near black, 8-bit colours lie
    // too far apart to hold them; beyond that rounding stays within 0.01.
    double up = std::min(0.4, 1.0 - L);
    double down = 0.8 - up;
    if (down > L) {
        down = L;
        up = std::min(0.8 - down, 1.0 - L);
    }
    for (auto [role, wanted] : {std::pair{TColorRole::DLight, L + up / 2}, std::pair{TColorRole::Highlight, L + up},
                                std::pair{TColorRole::Shadow, L - down / 2},
                                std::pair{TColorRole::Darkshadow, L - down}}) {
        if (wanted >= 0.1 && wanted <= 0.98 && std::abs(lightness(s[role]) - wanted) > 0.01)
            found << QStringLiteral("%1 lightness %2 off the even step at %3")
                         .arg(colorRoleName(role))
                         .arg(lightness(s[role]))
                         .arg(wanted);
    }

    const OkLch faceLch = toOklch(srgbToOklab(std::uint32_t(face)));
    if (faceLch.C >= deriveHueChroma) {
        for (TColorRole role : {TColorRole::DLight, TColorRole::Highlight, TColorRole::Shadow,
                                TColorRole::Darkshadow}) {
            const OkLch edge = toOklch(srgbToOklab(std::uint32_t(s[role])));
            if (edge.C >= deriveHueChroma && hueDistance(edge.h, faceLch.h) > deriveHueAngle)
                found << QStringLiteral("%1 hue %2 from %3").arg(colorRoleName(role)).arg(edge.h).arg(faceLch.h);
        }
    }
    if (deriveScheme(face) != s)
        found << QStringLiteral("not the same twice");
    return found.join(QStringLiteral(", "));
}

} // namespace

class TestDerive : public QObject
{
    Q_OBJECT

private slots:
    void init() { installSystemColorTable(classicSystemColorTable()); }
    void promisesHoldForEveryFace();
    void workedExamples_data();
    void workedExamples();
    void classicGreyComesClose();
    void systemColourFaceIsResolved();
};

void TestDerive::promisesHoldForEveryFace()
{
    QStringList failures;
    for (TColor face : grid()) {
        const TColorScheme scheme = deriveScheme(face);
        const QString found = faults(face, scheme);
        if (!found.isEmpty())
            failures << ColorToHtml(face) + QStringLiteral(": ") + found + QStringLiteral(" (") + shown(scheme)
                    + u')';
    }
    QVERIFY2(failures.isEmpty(), qPrintable(QString::number(failures.size()) + QStringLiteral(" faces, first: ")
                                            + failures.mid(0, 5).join(u'\n')));
}

void TestDerive::workedExamples_data()
{
    QTest::addColumn<TColor>("face");
    QTest::addColumn<TColorScheme>("scheme");

    // Arrow, Scrollbar, DLight, Highlight, Darkshadow, Shadow, Face, Background
    // as #RRGGBB.
    auto scheme = [](std::initializer_list<std::uint32_t> rgb) {
        TColorScheme s;
        int i = 0;
        for (std::uint32_t value : rgb)
            s[allColorRoles[std::size_t(i++)]] = web(value);
        return s;
    };
    QTest::newRow("brand blue") << web(0x3366CC)
                                << scheme({0xFFFFFF, 0xA2C3FF, 0x78A7FF, 0xDDE9FF, 0x000520, 0x002A85, 0x3366CC,
                                           0xFFFFFF});
    QTest::newRow("classic grey") << web(0xC0C0C0)
                                  << scheme({0x323232, 0x696969, 0xDFDFDF, 0xFFFFFF, 0x161616, 0x646464, 0xC0C0C0,
                                             0xFFFFFF});
    // No room below: shadows stay black, the light edges take the span.
    QTest::newRow("black") << web(0x000000)
                           << scheme({0x959595, 0x5A5A5A, 0x484848, 0xBEBEBE, 0x000000, 0x000000, 0x000000,
                                      0xFFFFFF});
    // No room above: the light edges stay white.
    QTest::newRow("white") << web(0xFFFFFF)
                           << scheme({0x595959, 0x949494, 0xFFFFFF, 0xFFFFFF, 0x161616, 0x808080, 0xFFFFFF,
                                      0xFFFFFF});
    // Light yellow edges lose chroma to stay in sRGB, not their hue.
    QTest::newRow("yellow") << web(0xFFFF00)
                            << scheme({0x585700, 0x959400, 0xFCFFC5, 0xFFFFFF, 0x171700, 0x818100, 0xFFFF00,
                                       0xFFFFFF});
}

void TestDerive::workedExamples()
{
    QFETCH(TColor, face);
    QFETCH(TColorScheme, scheme);
    const TColorScheme derived = deriveScheme(face);
    QVERIFY2(derived == scheme, qPrintable(shown(derived)));
}

void TestDerive::classicGreyComesClose()
{
    // The classic grey scheme's edges: white and #DFDFDF above the #C0C0C0
    // face, #808080 and black below it. The light edges come out the same,
    // the shadows within 32 per channel (the even steps put the shadow a
    // little darker and the dark shadow a little lighter).
    const TColorScheme derived = deriveScheme(web(0xC0C0C0));
    QCOMPARE(ColorToHtml(derived.Highlight), QStringLiteral("#FFFFFF"));
    QCOMPARE(ColorToHtml(derived.DLight), QStringLiteral("#DFDFDF"));
    for (auto [role, classic] : {std::pair{TColorRole::Shadow, 0x80}, std::pair{TColorRole::Darkshadow, 0x00}}) {
        const std::uint32_t rgb = std::uint32_t(derived[role]);
        for (int shift : {0, 8, 16})
            QVERIFY2(std::abs(int((rgb >> shift) & 0xFF) - classic) <= 32, qPrintable(ColorToHtml(derived[role])));
    }
}

void TestDerive::systemColourFaceIsResolved()
{
    installSystemColorTable(testColorTable());
    const TColorScheme derived = deriveScheme(clBtnFace);
    QCOMPARE(ColorToHtml(derived.Face), QStringLiteral("#D4D0C8"));
    QCOMPARE(derived, deriveScheme(TColor(0x00C8D0D4)));
}

QTEST_GUILESS_MAIN(TestDerive)
#include "tst_derive.moc"
