// The document's defaults and ranges, and the colours its options derive:
// hover and active against the track, and the dark variant's pairs, for
// every preset and for random schemes; and the header's promises over a
// sweep of thousands of schemes.
#include "colormeasures.h"
#include "contrast.h"
#include "derive.h"
#include "oklab.h"
#include "raisededges.h"
#include "schemedocument.h"
#include "schemefile.h"
#include "schemevariants.h"
#include "testcolortable.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Used only to make colours readable in failure messages.
QString hex(TColor color)
{
    return ColorToHtml(color);
}

// Every pair kolbrin-cli check tests, with what failed, or empty.
QString pairsBelowThree(const TColorScheme &s, TColor hover, TColor active)
{
    QStringList faults;
    const auto test = [&](const char *name, TColor part, TColor base) {
        // The lambda captures faults by reference, so each pair below uiContrastMinimum adds its
        // name, both colours and the ratio reached to the same list.
        if (contrastRatio(part, base) < uiContrastMinimum)
            faults << QStringLiteral("%1 %2 on %3: %4")
                          .arg(QLatin1StringView(name), hex(part), hex(base))
                          .arg(contrastRatio(part, base));
    };
    // The thumb is judged as Face on the Scrollbar track and the arrow as Arrow on the Face; hover
    // and active are judged on the track like the thumb.
    test("thumb", s.Face, s.Scrollbar);
    test("arrow", s.Arrow, s.Face);
    test("hover", hover, s.Scrollbar);
    test("active", active, s.Scrollbar);
    // An empty string means every pair passed; callers test it with isEmpty.
    return faults.join(QStringLiteral("; "));
}

// Every role in allColorRoles is overwritten; masking with 0xFFFFFF keeps the low three bytes, so
// the high byte is always zero.
TColorScheme randomScheme(QRandomGenerator &random)
{
    TColorScheme scheme;
    for (TColorRole role : allColorRoles)
        scheme[role] = TColor(random.generate() & 0xFFFFFF);
    return scheme;
}

double lightness(TColor color)
{
    // ColorToRGB resolves the colour to plain RGB first; the tolerances in this file are in Oklab
    // lightness, 0 for black and 1 for white.
    return oklabLightness(ColorToRGB(color));
}

// The #RGB colour number `index` (0 to 4095), every channel doubled.
TColor shortHex(std::uint32_t index)
{
    // Index bits 8 to 11 give red, 4 to 7 green and 0 to 3 blue; times 17 doubles a nibble, so
    // index 0x3A5 gives red 0x33, green 0xAA and blue 0x55, packed as 0x55AA33 in 0x00BBGGRR
    // order.
    const std::uint32_t r = (index >> 8) * 17, g = ((index >> 4) & 0xF) * 17, b = (index & 0xF) * 17;
    return TColor(r | g << 8 | b << 16);
}

QString shown(const TColorScheme &s)
{
    // Writes every role as name=#hex, space separated, so a failure shows the whole scheme.
    QStringList parts;
    for (TColorRole role : allColorRoles)
        parts << colorRoleName(role) + u'=' + hex(s[role]);
    return parts.join(u' ');
}

// Light schemes whose bevels look raised, across the colour cube: the derived
// scheme of every #RGB face, with the track, the arrow and the background
// taken from three other walks through the same colours; random bevels
// sorted from light to dark, of any hue and chroma; and random bevels with
// an edge level with the face, as the classic grey scheme has its 3D light.
QList<TColorScheme> raisedSchemes()
{
    QList<TColorScheme> schemes;
    // Each of the 4096 #RGB colours seeds deriveScheme as a face, then track, arrow and background
    // are overwritten from other indices.
    for (std::uint32_t i = 0; i < 0x1000; ++i) {
        TColorScheme s = deriveScheme(shortHex(i));
        // Multiplying by an odd number and adding a constant modulo 4096 is a permutation, so
        // every colour appears once as a track, but beside a different face; for i = 1 the track
        // is colour 1848. The same holds for 2011 and 3001 below.
        s.Scrollbar = shortHex((i * 1237 + 611) % 0x1000);
        s.Arrow = shortHex((i * 2011 + 97) % 0x1000);
        s.Background = shortHex((i * 3001 + 1234) % 0x1000);
        schemes << s;
    }
    // A fixed seed keeps the 3000 random schemes the same on every run, so a failure can be
    // reproduced.
    QRandomGenerator random(2312);
    for (int i = 0; i < 3000; ++i) {
        TColorScheme s = randomScheme(random);
        std::array<TColor, 5> bevel{s.Highlight, s.DLight, s.Face, s.Shadow, s.Darkshadow};
        // Sorting by descending Oklab lightness puts the lightest colour on Highlight and the
        // darkest on Darkshadow; the sweep's check that each scheme is raised rests on this order.
        std::sort(bevel.begin(), bevel.end(), [](TColor a, TColor b) { return lightness(a) > lightness(b); });
        s.Highlight = bevel[0];
        s.DLight = bevel[1];
        s.Face = bevel[2];
        s.Shadow = bevel[3];
        s.Darkshadow = bevel[4];
        // A third keep the sorted bevel, a third set 3D light equal to the face and a third set
        // shadow equal to it; since the face sits between them, the light-to-dark order still
        // holds.
        if (i % 3 == 1)
            s.DLight = s.Face;
        else if (i % 3 == 2)
            s.Shadow = s.Face;
        schemes << s;
    }
    // Holds 4096 derived plus 3000 random schemes, a count the sweep asserts.
    return schemes;
}

// What the dark variant of `light` breaks of automaticDarkScheme's promises,
// empty when nothing. Tolerances: 8-bit rounding moves a lightness by well
// under 0.01 above the darkest colours, and a hue by a few degrees where the
// chroma is small.
QString darkFaults(const TColorScheme &light, const TColorScheme &dark)
{
    QStringList found;
    const auto between = [&](const char *name, TColor color, double low, double high) {
        const double L = lightness(color);
        // A lightness only fails beyond 0.01 outside the band, so a track at 0.305 still passes
        // 0.16 to 0.30.
        if (L < low - 0.01 || L > high + 0.01)
            found << QStringLiteral("%1 lightness %2 not in %3..%4").arg(QLatin1StringView(name)).arg(L).arg(low).arg(high);
    };
    between("track", dark.Scrollbar, 0.16, 0.30);
    between("background", dark.Background, 0.14, 0.25);
    between("face", dark.Face, 0.50, 1.0); // held at 0.75 at most, then brought to 3:1
    if (!edgesLookRaised(dark))
        found << QStringLiteral("bevel not raised");
    for (TColorRole edge : {TColorRole::DLight, TColorRole::Highlight, TColorRole::Shadow, TColorRole::Darkshadow}) {
        // The dark edge should sit as far from the dark face in lightness as the light edge sits
        // from the light face: light face 0.80, light shadow 0.60 and dark face 0.55 give 0.35.
        const double wanted = lightness(dark.Face) + lightness(light[edge]) - lightness(light.Face);
        // Targets below 0.1 or above 0.98 are not checked, so edges pushed toward black or white
        // are not held to the offset.
        if (wanted >= 0.1 && wanted <= 0.98 && std::abs(lightness(dark[edge]) - wanted) > 0.01)
            found << QStringLiteral("%1 lightness %2, %3 from the face's as in the light scheme would be %4")
                         .arg(colorRoleName(edge))
                         .arg(lightness(dark[edge]))
                         .arg(lightness(light[edge]) - lightness(light.Face))
                         .arg(wanted);
    }
    // Uses the dark scheme's own automatic hover and active, so those are also held to 3:1 on the
    // dark track.
    const QString pairs = pairsBelowThree(dark, automaticHover(dark), automaticActive(dark));
    if (!pairs.isEmpty())
        found << pairs;
    for (TColorRole role : allColorRoles) {
        const OkLch before = toOklch(srgbToOklab(ColorToRGB(light[role])));
        const OkLch after = toOklch(srgbToOklab(ColorToRGB(dark[role])));
        // A role that turns grey, or darker than 0.25, escapes the hue check, as does one that had
        // under 0.05 of chroma in the light scheme.
        if (before.C >= 0.05 && after.C >= 0.03 && after.L >= 0.25 && hueDistance(before.h, after.h) > 5.0)
            found << QStringLiteral("%1 hue %2 -> %3").arg(colorRoleName(role)).arg(before.h).arg(after.h);
    }
    return found.join(QStringLiteral(", "));
}

} // namespace

// Registers TColorScheme with Qt's meta-type system so test data columns and QFETCH can carry
// whole schemes.
Q_DECLARE_METATYPE(TColorScheme)

class TestSchemeVariants : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests, so every test resolves colours through the same test table.
    void initTestCase() { installSystemColorTable(testColorTable()); }
    void defaults();
    void optionsInRange_data();
    void optionsInRange();
    void optionsOutOfRange_data();
    void optionsOutOfRange();
    void hoverAndActive_data();
    void hoverAndActive();
    void darkVariant_data();
    void darkVariant();
    void darkVariantPromisesOverTheRange();
    void hoverAndActiveOverTheRange();
    void chosenColoursWin();

private:
    void addSchemeRows();
};

void TestSchemeVariants::defaults()
{
    const SchemeDocument document;
    QCOMPARE(document.colors, DefaultScheme);
    QCOMPARE(document.options.look, SchemeLook::Classic);
    QCOMPARE(document.options.width, 16);
    QCOMPARE(document.options.radius, 0);
    QCOMPARE(document.options.gap, 0);
    QVERIFY(document.options.hover.automatic);
    QVERIFY(document.options.active.automatic);
    QCOMPARE(document.options.dark.kind, DarkVariant::None);
    // isDefault must agree with the field checks above; with no dark variant darkColors gives an
    // empty optional.
    QVERIFY(document.options.isDefault());
    QVERIFY(!darkColors(document));

    // Equality sees every option, and a file's colours only when they count.
    SchemeDocument other;
    other.options.hover = ColorChoice::chosen(clRed);
    QVERIFY(other != document);
    other.options.hover = ColorChoice::derived();
    other.options.dark.colors.Face = clRed; // no file: not part of the value
    QVERIFY(other == document);
    other.options.dark.kind = DarkVariant::FromFile;
    // The copy compares equal before any change, so the inequality below comes from the file's
    // colours alone, which count once the kind is FromFile.
    SchemeDocument same = other;
    QVERIFY(same == other);
    same.options.dark.colors.Face = clBlue;
    QVERIFY(same != other);
}

void TestSchemeVariants::optionsInRange_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("gap");
    // Radius may reach width / 2 and the gap (width − 2) / 2, both in integer division: width 64
    // allows radius 32 and gap 31, width 13 allows radius 6 and gap 5.
    QTest::newRow("narrowest") << 2 << 1 << 0;
    QTest::newRow("square, no gap") << 16 << 0 << 0;
    QTest::newRow("pill of 8") << 8 << 4 << 3;
    QTest::newRow("odd width") << 13 << 6 << 5;
    QTest::newRow("widest") << 64 << 32 << 31;
}

void TestSchemeVariants::optionsInRange()
{
    QFETCH(int, width);
    QFETCH(int, radius);
    QFETCH(int, gap);
    SchemeOptions options;
    options.width = width;
    options.radius = radius;
    options.gap = gap;
    // An empty string from optionsFault means the options are accepted.
    QCOMPARE(optionsFault(options), QString());
}

void TestSchemeVariants::optionsOutOfRange_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("gap");
    QTest::addColumn<QString>("fault");
    // The messages are compared whole, so the wording and the bounds computed from the width must
    // both match; the width range 2 to 64 does not depend on the other options.
    QTest::newRow("too narrow") << 1 << 0 << 0 << "Die Breite muss zwischen 2 und 64 Pixeln liegen, nicht bei 1";
    QTest::newRow("too wide") << 65 << 0 << 0 << "Die Breite muss zwischen 2 und 64 Pixeln liegen, nicht bei 65";
    QTest::newRow("radius above half")
        << 13 << 7 << 0 << "Die Rundung muss bei einer Breite von 13 Pixeln zwischen 0 und 6 Pixeln liegen, nicht bei 7";
    QTest::newRow("negative radius")
        << 16 << -1 << 0 << "Die Rundung muss bei einer Breite von 16 Pixeln zwischen 0 und 8 Pixeln liegen, nicht bei -1";
    QTest::newRow("gap leaves less than two pixels")
        << 8 << 0 << 4 << "Der Abstand muss bei einer Breite von 8 Pixeln zwischen 0 und 3 Pixeln liegen, nicht bei 4";
    QTest::newRow("negative gap")
        << 16 << 0 << -1 << "Der Abstand muss bei einer Breite von 16 Pixeln zwischen 0 und 7 Pixeln liegen, nicht bei -1";
    // At width 2 the bound (2 − 2) / 2 is 0, so any gap fails; at width 8 a gap of 4 on both sides
    // would leave no pixels.
    QTest::newRow("narrowest, any gap")
        << 2 << 0 << 1 << "Der Abstand muss bei einer Breite von 2 Pixeln zwischen 0 und 0 Pixeln liegen, nicht bei 1";
    QTest::newRow("odd width, gap one above")
        << 13 << 0 << 6 << "Der Abstand muss bei einer Breite von 13 Pixeln zwischen 0 und 5 Pixeln liegen, nicht bei 6";
    QTest::newRow("widest, radius one above")
        << 64 << 33 << 0 << "Die Rundung muss bei einer Breite von 64 Pixeln zwischen 0 und 32 Pixeln liegen, nicht bei 33";
    QTest::newRow("widest, gap one above")
        << 64 << 0 << 32 << "Der Abstand muss bei einer Breite von 64 Pixeln zwischen 0 und 31 Pixeln liegen, nicht bei 32";
}

void TestSchemeVariants::optionsOutOfRange()
{
    QFETCH(int, width);
    QFETCH(int, radius);
    QFETCH(int, gap);
    QFETCH(QString, fault);
    SchemeOptions options;
    options.width = width;
    options.radius = radius;
    options.gap = gap;
    // Each row breaks exactly one option, so exactly one message is expected.
    QCOMPARE(optionsFault(options), fault);
}

void TestSchemeVariants::addSchemeRows()
{
    QTest::addColumn<TColorScheme>("scheme");
    // Reads the preset files from the source tree, sorted by name so row names stay stable.
    const QDir presets(QStringLiteral(KOLBRIN_SOURCE_DIR "/res/schemes"));
    const QStringList files = presets.entryList({QStringLiteral("*.kwm")}, QDir::Files, QDir::Name);
    // Fails if the folder holds any number of .kwm files other than eight, so adding or removing a
    // preset means changing this count.
    QCOMPARE(files.size(), 8);
    for (const QString &file : files)
        QTest::newRow(qPrintable(file)) << ReadSchemeFile(presets.filePath(file));
    QTest::newRow("default, system colours") << DefaultScheme;
    QTest::newRow("white thumb on white") << TColorScheme{0, clWhite, clWhite, clWhite, 0, clGray, clWhite, clWhite};
    QTest::newRow("black thumb on black") << TColorScheme{clWhite, 0, clGray, clWhite, 0, 0, 0, 0};
    QTest::newRow("thumb a hair above 3:1")
        << TColorScheme{0, TColor(0x242424), 0, 0, 0, 0, TColor(0x6D6D6D), clWhite};
    // Seeded, so the 40 random rows are the same each run and their names refer to fixed schemes.
    QRandomGenerator random(1616);
    for (int i = 0; i < 40; ++i)
        QTest::newRow(qPrintable(QStringLiteral("random %1").arg(i))) << randomScheme(random);
}

void TestSchemeVariants::hoverAndActive_data()
{
    addSchemeRows();
}

void TestSchemeVariants::hoverAndActive()
{
    QFETCH(TColorScheme, scheme);
    // Both derived colours must reach 3:1 on the track and lie at least visibleOklabDistance from
    // the face and from each other in Oklab.
    const TColor hover = automaticHover(scheme);
    const TColor active = automaticActive(scheme);
    QVERIFY2(contrastRatio(hover, scheme.Scrollbar) >= 3.0, qPrintable(hex(hover)));
    QVERIFY2(contrastRatio(active, scheme.Scrollbar) >= 3.0, qPrintable(hex(active)));
    QVERIFY2(oklabDistance(hover, scheme.Face) >= visibleOklabDistance, qPrintable(hex(hover)));
    QVERIFY2(oklabDistance(active, scheme.Face) >= visibleOklabDistance, qPrintable(hex(active)));
    QVERIFY2(oklabDistance(active, hover) >= visibleOklabDistance, qPrintable(hex(hover) + u' ' + hex(active)));
    // Direct colours, so a page and the window show the same.
    QVERIFY(hover >= 0 && hover <= 0xFFFFFF && active >= 0 && active <= 0xFFFFFF);
}

void TestSchemeVariants::darkVariant_data()
{
    // Same rows as hoverAndActive, each scheme feeding the automatic dark variant.
    addSchemeRows();
}

void TestSchemeVariants::darkVariant()
{
    QFETCH(TColorScheme, scheme);
    SchemeDocument document;
    document.colors = scheme;
    document.options.dark.kind = DarkVariant::Automatic;
    // With kind Automatic, darkColors must return exactly what automaticDarkScheme gives for the
    // document's colours.
    const std::optional<TColorScheme> dark = darkColors(document);
    QVERIFY(dark);
    QCOMPARE(*dark, automaticDarkScheme(scheme));

    const QString fault = pairsBelowThree(*dark, automaticHover(*dark), automaticActive(*dark));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // Dark: the track and the background well below the middle.
    QVERIFY(srgbToOklab(std::uint32_t(dark->Scrollbar)).L <= 0.31);
    QVERIFY(srgbToOklab(std::uint32_t(dark->Background)).L <= 0.26);
    // A raised bevel stays raised.
    if (edgesLookRaised(scheme))
        QVERIFY2(edgesLookRaised(*dark), qPrintable(shown(*dark)));
    // Each coloured role keeps its hue (black and white, the last way out
    // of a contrast, have none, and eight bits hold no exact hue near black).
    for (TColorRole role : allColorRoles) {
        const OkLch light = toOklch(srgbToOklab(ColorToRGB(scheme[role])));
        const OkLch shaded = toOklch(srgbToOklab(std::uint32_t((*dark)[role])));
        // Roles with under 0.05 chroma before, under 0.03 after, or darker than 0.25 after are
        // skipped; the 4 degrees here are tighter than the sweep's 5.
        if (light.C < 0.05 || shaded.C < 0.03 || shaded.L < 0.25)
            continue;
        QVERIFY2(hueDistance(light.h, shaded.h) < 4.0,
                 qPrintable(QStringLiteral("%1: %2 -> %3").arg(colorRoleName(role), hex(scheme[role]),
                                                               hex((*dark)[role]))));
    }
}

// The header's promises for every raised light scheme of the sweep: the
// lightness bands, the bevel still raised with each edge's distance to the
// face kept, every pair at 3:1, the hues kept.
void TestSchemeVariants::darkVariantPromisesOverTheRange()
{
    QStringList failures;
    int swept = 0;
    for (const TColorScheme &light : raisedSchemes()) {
        // QVERIFY2 returns from the test on the first light scheme that is not raised, showing it,
        // since the sweep's promises only apply to raised schemes.
        QVERIFY2(edgesLookRaised(light), qPrintable(shown(light)));
        ++swept;
        const TColorScheme dark = automaticDarkScheme(light);
        // Faults are collected, not asserted, so one run reports how many schemes fail and shows
        // the first three.
        const QString found = darkFaults(light, dark);
        if (!found.isEmpty())
            failures << shown(light) + QStringLiteral(": ") + found + QStringLiteral(" (dark ") + shown(dark) + u')';
    }
    // Confirms no scheme was dropped: 4096 derived plus 3000 random.
    QCOMPARE(swept, 0x1000 + 3000);
    QVERIFY2(failures.isEmpty(), qPrintable(QString::number(failures.size()) + QStringLiteral(" schemes, first: ")
                                            + failures.mid(0, 3).join(u'\n')));
}

// Hover and active for every #RGB face on three tracks each: 3:1 against
// the track, visibly apart from the face and from each other.
void TestSchemeVariants::hoverAndActiveOverTheRange()
{
    QStringList failures;
    for (std::uint32_t i = 0; i < 0x1000; ++i) {
        // Walk 1 gives track i + 611, so face 0 sits on colour 611; the other two walks pair each
        // face with other tracks.
        for (const std::uint32_t walk : {1u, 1237u, 2011u}) {
            // All other roles stay at DefaultScheme, so only face and track vary.
            TColorScheme s = DefaultScheme;
            s.Face = shortHex(i);
            s.Scrollbar = shortHex((i * walk + 611) % 0x1000);
            const TColor hover = automaticHover(s), active = automaticActive(s);
            QStringList found;
            if (contrastRatio(hover, s.Scrollbar) < uiContrastMinimum)
                found << QStringLiteral("hover below 3:1");
            if (contrastRatio(active, s.Scrollbar) < uiContrastMinimum)
                found << QStringLiteral("active below 3:1");
            if (oklabDistance(hover, s.Face) < visibleOklabDistance)
                found << QStringLiteral("hover like the face");
            // Active must be apart from both face and hover; either failing gives a single entry.
            if (oklabDistance(active, s.Face) < visibleOklabDistance || oklabDistance(active, hover) < visibleOklabDistance)
                found << QStringLiteral("active like the face or hover");
            if (!found.isEmpty())
                failures << QStringLiteral("face %1 on %2: hover %3, active %4: ")
                                    .arg(hex(s.Face), hex(s.Scrollbar), hex(hover), hex(active))
                                + found.join(QStringLiteral(", "));
        }
    }
    QVERIFY2(failures.isEmpty(), qPrintable(QString::number(failures.size()) + QStringLiteral(" pairs, first: ")
                                            + failures.mid(0, 3).join(u'\n')));
}

void TestSchemeVariants::chosenColoursWin()
{
    SchemeDocument document;
    document.colors.Face = clRed;
    document.options.hover = ColorChoice::chosen(clBlue);
    document.options.active = ColorChoice::chosen(clNavy);
    // hoverColor and activeColor return a chosen colour as given instead of deriving one from the
    // scheme.
    QCOMPARE(hoverColor(document.options.hover, document.colors), clBlue);
    QCOMPARE(activeColor(document.options.active, document.colors), clNavy);
    document.options.dark.kind = DarkVariant::FromFile;
    document.options.dark.fileName = QStringLiteral("nacht.kwm");
    document.options.dark.colors = TColorScheme{1, 2, 3, 4, 5, 6, 7, 8};
    // With the dark variant from a file, darkColors returns the colours held in
    // options.dark.colors, role for role.
    QCOMPARE(darkColors(document), std::optional<TColorScheme>(TColorScheme{1, 2, 3, 4, 5, 6, 7, 8}));
}

QTEST_GUILESS_MAIN(TestSchemeVariants)
#include "tst_schemevariants.moc"
