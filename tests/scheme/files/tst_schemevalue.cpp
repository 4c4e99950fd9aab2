/*
 * Tests the text form of scheme colour values in both directions. The parser accepts signed
 * decimal within the 32-bit int range and hex with $, x or 0x prefixes, with an optional sign and
 * leading spaces. The writer always emits signed decimal. A refused text makes parseSchemeValue
 * return false and schemeValueToColor return 0. A sweep checks that writing then parsing gives
 * back every tested 32-bit value.
 */
#include "schemevalue.h"

#include <QRandomGenerator>
#include <QTest>

class TestSchemeValue : public QObject
{
    Q_OBJECT

private slots:
    void readsValue_data();
    void readsValue();
    void writesValue_data();
    void writesValue();
    void rejectsValue_data();
    void rejectsValue();
    void roundTripsEvery32BitValue();
};

void TestSchemeValue::readsValue_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<quint32>("expected");

    // -16777201 is 0xFF00000F read as a signed int: 4278190095 - 4294967296 = -16777201.
    QTest::newRow("negative decimal: button face") << QByteArray("-16777201") << 0xFF00000Fu;
    QTest::newRow("white") << QByteArray("16777215") << 0x00FFFFFFu;
    QTest::newRow("$ hex") << QByteArray("$FF00000F") << 0xFF00000Fu;
    QTest::newRow("0x lower-case digits") << QByteArray("0xff00000f") << 0xFF00000Fu;
    QTest::newRow("x hex") << QByteArray("xFF00000F") << 0xFF00000Fu;
    QTest::newRow("X hex") << QByteArray("X10") << 0x10u;
    QTest::newRow("0X hex") << QByteArray("0X10") << 0x10u;
    QTest::newRow("$ short: red") << QByteArray("$0000FF") << 0x000000FFu;
    QTest::newRow("0x: blue") << QByteArray("0x00FF0000") << 0x00FF0000u;
    // A signed hex value is negated modulo 2^32. So -$1 gives 0xFFFFFFFF, -$FFFFFFFF gives 1, and
    // -$80000000 wraps to itself.
    QTest::newRow("-$1") << QByteArray("-$1") << 0xFFFFFFFFu;
    QTest::newRow("-0x10") << QByteArray("-0x10") << quint32(-16);
    QTest::newRow("+$10") << QByteArray("+$10") << 0x10u;
    QTest::newRow("0x after blanks") << QByteArray("  0x10") << 0x10u;
    QTest::newRow("-0x80000000 wraps") << QByteArray("-$80000000") << 0x80000000u;
    QTest::newRow("-$FFFFFFFF") << QByteArray("-$FFFFFFFF") << 1u;
    QTest::newRow("hex leading zeros beyond 8 digits") << QByteArray("$0000000000FF00000F") << 0xFF00000Fu;
    QTest::newRow("+42") << QByteArray("+42") << 42u;
    QTest::newRow("0042") << QByteArray("0042") << 42u;
    QTest::newRow("42 after two blanks") << QByteArray("  42") << 42u;
    QTest::newRow("zero") << QByteArray("0") << 0u;
    QTest::newRow("-0") << QByteArray("-0") << 0u;
    QTest::newRow("int max") << QByteArray("2147483647") << 0x7FFFFFFFu;
    QTest::newRow("int min") << QByteArray("-2147483648") << 0x80000000u;
    QTest::newRow("int min, leading zeros") << QByteArray("-000002147483648") << 0x80000000u;
}

void TestSchemeValue::readsValue()
{
    QFETCH(QByteArray, text);
    QFETCH(quint32, expected);
    // The preset junk shows that a successful parse overwrites the output value.
    TColor value = 0x12345678;
    QVERIFY(parseSchemeValue(text, &value));
    QCOMPARE(quint32(value), expected);
    QCOMPARE(quint32(schemeValueToColor(text)), expected);
}

void TestSchemeValue::writesValue_data()
{
    QTest::addColumn<quint32>("color");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("zero") << 0u << QByteArray("0");
    QTest::newRow("sky blue") << 0x00F0CAA6u << QByteArray("15780518");
    QTest::newRow("white") << 0x00FFFFFFu << QByteArray("16777215");
    // Values with the top bit set are written as negative decimals: 0xFF000012 - 2^32 = -16777198.
    QTest::newRow("button text") << 0xFF000012u << QByteArray("-16777198");
    QTest::newRow("scroll bar") << 0xFF000000u << QByteArray("-16777216");
    QTest::newRow("int max") << 0x7FFFFFFFu << QByteArray("2147483647");
    QTest::newRow("int min in full") << 0x80000000u << QByteArray("-2147483648");
    QTest::newRow("minus one") << 0xFFFFFFFFu << QByteArray("-1");
}

void TestSchemeValue::writesValue()
{
    QFETCH(quint32, color);
    QFETCH(QByteArray, expected);
    QCOMPARE(schemeValueText(TColor(color)), expected);
}

void TestSchemeValue::roundTripsEvery32BitValue()
{
    // Edges, every system colour, and a deterministic sweep across the range.
    QList<quint32> values = {0u, 1u, 0x7FFFFFFFu, 0x80000000u, 0x80000001u, 0xFFFFFFFFu, 0x00FFFFFFu,
                             0x01000000u};
    for (quint32 i = 0; i < 256; ++i)
        values << (0xFF000000u | i);
    // v is 64-bit so that adding the stride past 0xFFFFFFFF ends the loop instead of wrapping
    // around forever.
    for (quint64 v = 0; v <= 0xFFFFFFFFu; v += 0x00F0F0F1u)
        values << quint32(v);
    // The fixed seed gives the same values on every run, so a failure can be repeated.
    QRandomGenerator random(20261215);
    for (int i = 0; i < 20000; ++i)
        values << random.generate();

    for (quint32 v : values) {
        const QByteArray text = schemeValueText(TColor(v));
        TColor back = 0;
        QVERIFY2(parseSchemeValue(text, &back), text.constData());
        QCOMPARE(quint32(back), v);
    }
}

void TestSchemeValue::rejectsValue_data()
{
    QTest::addColumn<QByteArray>("text");

    // Decimal is limited to the signed range. The unsigned form 4278190095 is refused even though
    // it fits in 32 bits.
    QTest::newRow("int max + 1") << QByteArray("2147483648");
    QTest::newRow("int min - 1") << QByteArray("-2147483649");
    QTest::newRow("unsigned decimal of button face") << QByteArray("4278190095");
    QTest::newRow("huge decimal") << QByteArray("99999999999999999999999999");
    QTest::newRow("33-bit hex") << QByteArray("$100000000");
    QTest::newRow("0x alone") << QByteArray("0x");
    QTest::newRow("$ alone") << QByteArray("$");
    QTest::newRow("x alone") << QByteArray("x");
    QTest::newRow("lone minus") << QByteArray("-");
    QTest::newRow("lone plus") << QByteArray("+");
    QTest::newRow("+-5") << QByteArray("+-5");
    QTest::newRow("--5") << QByteArray("--5");
    // A sign must be followed directly by digits or a prefix. Only leading spaces are allowed, not
    // tabs or trailing blanks.
    QTest::newRow("blank after sign") << QByteArray("- 5");
    QTest::newRow("255x") << QByteArray("255x");
    QTest::newRow("blank inside") << QByteArray("12 34");
    QTest::newRow("trailing blank") << QByteArray("42 ");
    QTest::newRow("1e3") << QByteArray("1e3");
    QTest::newRow("#FF0000") << QByteArray("#FF0000");
    QTest::newRow("$G") << QByteArray("$G");
    QTest::newRow("$0x5") << QByteArray("$0x5");
    QTest::newRow("00x5") << QByteArray("00x5");
    QTest::newRow("tab before digits") << QByteArray("\t42");
    // The explicit length keeps the NUL inside the array, so it counts as a character after the
    // digits.
    QTest::newRow("NUL after digits") << QByteArray("42\0", 3);
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("blanks only") << QByteArray("   ");
}

void TestSchemeValue::rejectsValue()
{
    QFETCH(QByteArray, text);
    TColor value = 0x12345678;
    QVERIFY(!parseSchemeValue(text, &value));
    // A refused text makes schemeValueToColor fall back to 0.
    QCOMPARE(schemeValueToColor(text), TColor(0));
}

QTEST_GUILESS_MAIN(TestSchemeValue)
#include "tst_schemevalue.moc"
