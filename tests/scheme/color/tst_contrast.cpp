#include "contrast.h"

#include <QTest>

class TestContrast : public QObject
{
    Q_OBJECT

private slots:
    void workedPairs_data();
    void workedPairs();
    void luminanceEnds();
    void systemColoursResolveNow();
    void formatting_data();
    void formatting();
    void promisesOverTheRange();
};

void TestContrast::workedPairs_data()
{
    QTest::addColumn<TColor>("first");
    QTest::addColumn<TColor>("second");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("meets");

    // Ratios from the WCAG 2.x formulas worked by hand to six places.
    QTest::newRow("black on white") << clBlack << clWhite << 21.0 << true;
    QTest::newRow("white on black") << clWhite << clBlack << 21.0 << true;
    QTest::newRow("identical colours") << clSkyBlue << clSkyBlue << 1.0 << false;
    QTest::newRow("identical black") << clBlack << clBlack << 1.0 << false;
    // #959595 and #949494 on white lie either side of 3:1 ...
    QTest::newRow("#959595 on white, just below") << TColor(0x00959595) << clWhite << 2.995346 << false;
    QTest::newRow("#949494 on white, just above") << TColor(0x00949494) << clWhite << 3.033470 << true;
    // ... and these two are the greys that come closest to it from each side,
    // where rounding the ratio before the comparison would give the wrong
    // verdict.
    QTest::newRow("#1B1B1B on #666666, a hair below") << TColor(0x001B1B1B) << TColor(0x00666666) << 2.999804
                                                     << false;
    QTest::newRow("#242424 on #6D6D6D, a hair above") << TColor(0x00242424) << TColor(0x006D6D6D) << 3.000004
                                                     << true;
    // Channels weigh differently: pure red against white misses by little,
    // the window's worked example thumb against its track by far.
    QTest::newRow("red on white") << clRed << clWhite << 3.998477 << true;
    QTest::newRow("sky blue on silver") << clSkyBlue << clSilver << 1.068059 << false;
    QTest::newRow("black on sky blue") << clBlack << clSkyBlue << 12.327864 << true;
}

void TestContrast::workedPairs()
{
    QFETCH(TColor, first);
    QFETCH(TColor, second);
    QFETCH(double, ratio);
    QFETCH(bool, meets);

    const double measured = contrastRatio(first, second);
    QVERIFY2(qAbs(measured - ratio) < 5e-7, qPrintable(QString::number(measured, 'f', 9)));
    QCOMPARE(meetsUiContrast(measured), meets);
}

void TestContrast::luminanceEnds()
{
    QCOMPARE(relativeLuminance(0x00000000), 0.0);
    QVERIFY(qAbs(relativeLuminance(0x00FFFFFF) - 1.0) < 1e-12);
    // Only the low 24 bits carry the colour.
    QCOMPARE(relativeLuminance(0x7F0000FF), relativeLuminance(0x000000FF));
    // Green weighs most, blue least.
    QVERIFY(relativeLuminance(0x0000FF00) > relativeLuminance(0x000000FF));
    QVERIFY(relativeLuminance(0x000000FF) > relativeLuminance(0x00FF0000));
}

void TestContrast::systemColoursResolveNow()
{
    SystemColorTable table = classicSystemColorTable();
    table[15] = 0x00FFFFFF;
    table[18] = 0x00000000;
    installSystemColorTable(table);
    const double ratio = contrastRatio(clBtnText, clBtnFace);
    table[18] = 0x00FFFFFF;
    installSystemColorTable(table);
    const double same = contrastRatio(clBtnText, clBtnFace);
    installSystemColorTable(classicSystemColorTable());
    QVERIFY(qAbs(ratio - 21.0) < 1e-9);
    QCOMPARE(same, 1.0);
}

void TestContrast::formatting_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QString>("text");

    QTest::newRow("one") << 1.0 << QStringLiteral("1,00:1");
    QTest::newRow("twenty-one") << contrastRatio(clBlack, clWhite) << QStringLiteral("21,00:1");
    QTest::newRow("hair below three reads below") << 2.999804 << QStringLiteral("2,99:1");
    QTest::newRow("hair above three") << 3.000004 << QStringLiteral("3,00:1");
    QTest::newRow("cut, not rounded") << 4.5789 << QStringLiteral("4,57:1");
    QTest::newRow("leading zero of the hundredths") << 12.0512 << QStringLiteral("12,05:1");
}

void TestContrast::formatting()
{
    QFETCH(double, ratio);
    QFETCH(QString, text);
    QCOMPARE(formatContrastRatio(ratio), text);
}

// Every #RGB colour against every seventeenth: the order does not matter, the
// ratio lies between 1 and 21, the verdict is the exact ratio's, and the
// text is the ratio cut to two decimals, never above it.
void TestContrast::promisesOverTheRange()
{
    const auto shortHex = [](std::uint32_t i) {
        return TColor((i >> 8) * 17 | ((i >> 4) & 0xF) * 17 << 8 | (i & 0xF) * 17 << 16);
    };
    QStringList failures;
    for (std::uint32_t i = 0; i < 0x1000; ++i) {
        for (std::uint32_t j = i % 17; j < 0x1000; j += 17) {
            const double ratio = contrastRatio(shortHex(i), shortHex(j));
            QString text = formatContrastRatio(ratio);
            const double shown = text.chopped(2).replace(u',', u'.').toDouble();
            if (ratio != contrastRatio(shortHex(j), shortHex(i)) || ratio < 1.0 || ratio > 21.0 + 1e-9
                || meetsUiContrast(ratio) != (ratio >= 3.0) || !text.endsWith(QStringLiteral(":1")) || shown > ratio
                || shown <= ratio - 0.01 - 1e-9)
                failures << ColorToHtml(shortHex(i)) + QStringLiteral(" and ") + ColorToHtml(shortHex(j))
                        + QStringLiteral(": %1, \"%2\"").arg(ratio, 0, 'f', 9).arg(text);
        }
    }
    QVERIFY2(failures.isEmpty(), qPrintable(QString::number(failures.size()) + QStringLiteral(" pairs, first: ")
                                            + failures.mid(0, 3).join(u'\n')));
}

QTEST_GUILESS_MAIN(TestContrast)
#include "tst_contrast.moc"
