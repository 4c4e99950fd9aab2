// The document's defaults and ranges, and the colours its options derive:
// hover and active against the track, and the dark variant's pairs, for
// every preset and for random schemes.
#include "colormeasures.h"
#include "contrast.h"
#include "oklab.h"
#include "schemedocument.h"
#include "schemefile.h"
#include "schemevariants.h"
#include "testcolortable.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTest>

namespace {

QString hex(TColor color)
{
    return ColorToHtml(color);
}

// Every pair kolbrin-cli check tests, with what failed, or empty.
QString pairsBelowThree(const TColorScheme &s, TColor hover, TColor active)
{
    QStringList faults;
    const auto test = [&](const char *name, TColor part, TColor base) {
        if (contrastRatio(part, base) < uiContrastMinimum)
            faults << QStringLiteral("%1 %2 on %3: %4")
                          .arg(QLatin1StringView(name), hex(part), hex(base))
                          .arg(contrastRatio(part, base));
    };
    test("thumb", s.Face, s.Scrollbar);
    test("arrow", s.Arrow, s.Face);
    test("hover", hover, s.Scrollbar);
    test("active", active, s.Scrollbar);
    return faults.join(QStringLiteral("; "));
}

TColorScheme randomScheme(QRandomGenerator &random)
{
    TColorScheme scheme;
    for (TColorRole role : allColorRoles)
        scheme[role] = TColor(random.generate() & 0xFFFFFF);
    return scheme;
}

} // namespace

Q_DECLARE_METATYPE(TColorScheme)

class TestSchemeVariants : public QObject
{
    Q_OBJECT

private slots:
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
    QTest::newRow("narrowest") << 2 << 1 << 0;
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
    QCOMPARE(optionsFault(options), QString());
}

void TestSchemeVariants::optionsOutOfRange_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("gap");
    QTest::addColumn<QString>("fault");
    QTest::newRow("too narrow") << 1 << 0 << 0 << "Die Breite muss zwischen 2 und 64 Pixeln liegen, nicht bei 1";
    QTest::newRow("too wide") << 65 << 0 << 0 << "Die Breite muss zwischen 2 und 64 Pixeln liegen, nicht bei 65";
    QTest::newRow("radius above half")
        << 13 << 7 << 0 << "Die Rundung muss bei einer Breite von 13 Pixeln zwischen 0 und 6 Pixeln liegen, nicht bei 7";
    QTest::newRow("negative radius")
        << 16 << -1 << 0 << "Die Rundung muss bei einer Breite von 16 Pixeln zwischen 0 und 8 Pixeln liegen, nicht bei -1";
    QTest::newRow("gap leaves less than two pixels")
        << 8 << 0 << 4 << "Der Abstand muss bei einer Breite von 8 Pixeln zwischen 0 und 3 Pixeln liegen, nicht bei 4";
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
    QCOMPARE(optionsFault(options), fault);
}

void TestSchemeVariants::addSchemeRows()
{
    QTest::addColumn<TColorScheme>("scheme");
    const QDir presets(QStringLiteral(KOLBRIN_SOURCE_DIR "/res/schemes"));
    const QStringList files = presets.entryList({QStringLiteral("*.kwm")}, QDir::Files, QDir::Name);
    QCOMPARE(files.size(), 8);
    for (const QString &file : files)
        QTest::newRow(qPrintable(file)) << ReadSchemeFile(presets.filePath(file));
    QTest::newRow("default, system colours") << DefaultScheme;
    QTest::newRow("white thumb on white") << TColorScheme{0, clWhite, clWhite, clWhite, 0, clGray, clWhite, clWhite};
    QTest::newRow("black thumb on black") << TColorScheme{clWhite, 0, clGray, clWhite, 0, 0, 0, 0};
    QTest::newRow("thumb a hair above 3:1")
        << TColorScheme{0, TColor(0x242424), 0, 0, 0, 0, TColor(0x6D6D6D), clWhite};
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
    addSchemeRows();
}

void TestSchemeVariants::darkVariant()
{
    QFETCH(TColorScheme, scheme);
    SchemeDocument document;
    document.colors = scheme;
    document.options.dark.kind = DarkVariant::Automatic;
    const std::optional<TColorScheme> dark = darkColors(document);
    QVERIFY(dark);
    QCOMPARE(*dark, automaticDarkScheme(scheme));

    const QString fault = pairsBelowThree(*dark, automaticHover(*dark), automaticActive(*dark));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // Dark: the track and the background well below the middle.
    QVERIFY(srgbToOklab(std::uint32_t(dark->Scrollbar)).L <= 0.31);
    QVERIFY(srgbToOklab(std::uint32_t(dark->Background)).L <= 0.26);
    // Each coloured role keeps its hue (black and white, the last way out
    // of a contrast, have none, and eight bits hold no exact hue near black).
    for (TColorRole role : allColorRoles) {
        const OkLch light = toOklch(srgbToOklab(ColorToRGB(scheme[role])));
        const OkLch shaded = toOklch(srgbToOklab(std::uint32_t((*dark)[role])));
        if (light.C < 0.05 || shaded.C < 0.03 || shaded.L < 0.25)
            continue;
        QVERIFY2(hueDistance(light.h, shaded.h) < 4.0,
                 qPrintable(QStringLiteral("%1: %2 -> %3").arg(colorRoleName(role), hex(scheme[role]),
                                                               hex((*dark)[role]))));
    }
}

void TestSchemeVariants::chosenColoursWin()
{
    SchemeDocument document;
    document.colors.Face = clRed;
    document.options.hover = ColorChoice::chosen(clBlue);
    document.options.active = ColorChoice::chosen(clNavy);
    QCOMPARE(hoverColor(document.options.hover, document.colors), clBlue);
    QCOMPARE(activeColor(document.options.active, document.colors), clNavy);
    document.options.dark.kind = DarkVariant::FromFile;
    document.options.dark.fileName = QStringLiteral("nacht.kwm");
    document.options.dark.colors = TColorScheme{1, 2, 3, 4, 5, 6, 7, 8};
    QCOMPARE(darkColors(document), std::optional<TColorScheme>(TColorScheme{1, 2, 3, 4, 5, 6, 7, 8}));
}

QTEST_GUILESS_MAIN(TestSchemeVariants)
#include "tst_schemevariants.moc"
