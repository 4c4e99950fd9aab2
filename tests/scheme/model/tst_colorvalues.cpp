/*
 * Checks how TColor values turn into web colours and RGB, and checks the hex helper. A
 * non-negative TColor is a direct colour whose low byte is red, then green, then blue. A value
 * with bit 31 set names a system colour by its low byte, looked up in the table set by
 * installSystemColorTable. initTestCase swaps the classic table for testColorTable before the
 * other tests run, so every expected system colour below comes from the test table.
 */
#include "colorvalues.h"
#include "testcolortable.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

class TestColorValues : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void classicTableAnswersDirectColours();

    void colorToHtml_data();
    void colorToHtml();
    void colorToRgbKeepsNonNegativeValues();
    void systemColorsFollowTheInstalledTable();
    void intToHex_data();
    void intToHex();
    void everyValueGivesSevenCharacters();
};

void TestColorValues::initTestCase()
{
    // The classic table is in force until someone installs another.
    QCOMPARE(ColorToHtml(clBtnFace), QStringLiteral("#C0C0C0"));
    QCOMPARE(ColorToHtml(cl3DLight), QStringLiteral("#DFDFDF"));
    // This must come after the two checks above, which need the classic table still in force.
    installSystemColorTable(testColorTable());
}

void TestColorValues::classicTableAnswersDirectColours()
{
    // No classic entry has its top byte set, so no entry refers to another system colour.
    for (std::uint32_t entry : classicSystemColorTable())
        QCOMPARE(entry & 0xFF000000u, 0u);
    // Indices without a classic colour hold zero; the test table gives index 25 a colour of its
    // own, as the row for 0xFF000019 shows.
    QCOMPARE(classicSystemColorTable()[25], 0u);
    QCOMPARE(classicSystemColorTable()[200], 0u);
}

void TestColorValues::colorToHtml_data()
{
    QTest::addColumn<quint32>("color");
    QTest::addColumn<QString>("html");

    QTest::newRow("black") << 0x00000000u << "#000000";
    QTest::newRow("white") << 0x00FFFFFFu << "#FFFFFF";
    QTest::newRow("red in the low byte") << 0x000000FFu << "#FF0000";
    QTest::newRow("blue in the third byte") << 0x00FF0000u << "#0000FF";
    // The bytes are reversed: 0x00F0CAA6 gives A6 red, CA green and F0 blue.
    QTest::newRow("sky blue") << 0x00F0CAA6u << "#A6CAF0";
    QTest::newRow("cream, upper-case letters") << 0x00F0FBFFu << "#FFFBF0";
    QTest::newRow("maroon keeps zeros") << 0x00000080u << "#800000";
    QTest::newRow("olive keeps zeros") << 0x00008080u << "#808000";
    QTest::newRow("system colour 0 is not black") << 0xFF000000u << "#A0A0A4";
    QTest::newRow("button text") << 0xFF000012u << "#563412";
    // Only bit 31 and the low byte count for system colours, so 0x80000012 and 0xFFFFFF12 both
    // read index 0x12.
    QTest::newRow("bits 8-30 ignored: 0x80000012") << 0x80000012u << "#563412";
    QTest::newRow("bits 8-30 ignored: 0xFFFFFF12") << 0xFFFFFF12u << "#563412";
    QTest::newRow("bits 8-30 ignored: 0xAB5CD312") << 0xAB5CD312u << "#563412";
    QTest::newRow("undefined index 25") << 0xFF000019u << "#E65A19";
    QTest::newRow("index 255") << 0xFF0000FFu << "#005AFF";
    // A non-negative value keeps only its low three bytes, so 0x01000000 drops the 01 and prints
    // black.
    QTest::newRow("out of range: low bits only") << 0x01000000u << "#000000";
    QTest::newRow("out of range: 0x12345678") << 0x12345678u << "#785634";
    QTest::newRow("out of range: largest") << 0x7FFFFFFFu << "#FFFFFF";
}

void TestColorValues::colorToHtml()
{
    QFETCH(quint32, color);
    QFETCH(QString, html);
    QCOMPARE(ColorToHtml(TColor(color)), html);
}

void TestColorValues::colorToRgbKeepsNonNegativeValues()
{
    QCOMPARE(ColorToRGB(0x7F000001), 0x7F000001u);
    QCOMPARE(ColorToRGB(0x00F0CAA6), 0x00F0CAA6u);
    // Only system colours are resolved; entry 0 of the test table comes back as stored,
    // 0x00A4A0A0.
    QCOMPARE(ColorToRGB(TColor(0xFF000000u)), 0x00A4A0A0u);
}

void TestColorValues::systemColorsFollowTheInstalledTable()
{
    // Index 18 is 0x12, the index clBtnText reads, as the row for 0xFF000012 shows.
    SystemColorTable changed = testColorTable();
    changed[18] = 0x00FF8000;
    installSystemColorTable(changed);
    const QString afterChange = ColorToHtml(clBtnText);
    // The test table goes back in before the comparisons, so a failed comparison cannot leave the
    // changed table for later tests.
    installSystemColorTable(testColorTable());
    QCOMPARE(afterChange, QStringLiteral("#0080FF"));
    QCOMPARE(ColorToHtml(clBtnText), QStringLiteral("#563412"));
}

void TestColorValues::intToHex_data()
{
    QTest::addColumn<quint32>("value");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("hex");

    QTest::newRow("zero filled") << 0u << 6 << "000000";
    QTest::newRow("leading zeros") << 0x80u << 6 << "000080";
    // The width is a minimum and never cuts, so 0x01000000 needs seven digits and keeps them.
    QTest::newRow("seven digits") << 0x01000000u << 6 << "1000000";
    // The value is read unsigned, so a set top bit gives eight digits and no sign.
    QTest::newRow("eight digits, unsigned") << 0xFF00000Fu << 6 << "FF00000F";
    QTest::newRow("more than asked") << 0xABCu << 2 << "ABC";
}

void TestColorValues::intToHex()
{
    QFETCH(quint32, value);
    QFETCH(int, digits);
    QFETCH(QString, hex);
    QCOMPARE(IntToHex(value, digits), hex);
}

void TestColorValues::everyValueGivesSevenCharacters()
{
    static const QRegularExpression webColor(QStringLiteral("^#[0-9A-F]{6}$"));
    // A fixed seed makes any failing value come back on every run, and the listed edge values are
    // always checked as well.
    QRandomGenerator random(20261215);
    QList<quint32> values = {0u, 0x00FFFFFFu, 0x01000000u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu};
    for (int i = 0; i < 20000; ++i)
        values << random.generate();
    for (quint32 value : values) {
        const QString html = ColorToHtml(TColor(value));
        // On failure the message gives the input in hex and the string it produced.
        QVERIFY2(webColor.match(html).hasMatch(), qPrintable(QString::number(value, 16) + QStringLiteral(" -> ") + html));
    }
}

QTEST_GUILESS_MAIN(TestColorValues)
#include "tst_colorvalues.moc"
