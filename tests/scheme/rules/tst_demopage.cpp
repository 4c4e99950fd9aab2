#include "colorscheme.h"
#include "demopage.h"
#include "stylerules.h"
#include "testcolortable.h"
#include "workeddemo.h"
#include "workedpage.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>

class TestDemoPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { installSystemColorTable(testColorTable()); }
    void workedExample();
    void backgroundAndText_data();
    void backgroundAndText();
    void bothRuleSetsForAnyColours();
};

void TestDemoPage::workedExample()
{
    QCOMPARE(BuildDemoPage(workedScheme), QString::fromLatin1(workedDemoPage));
}

void TestDemoPage::backgroundAndText_data()
{
    QTest::addColumn<TColor>("background");
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("text"); // black or white, whichever stands out more

    QTest::newRow("white") << clWhite << "#FFFFFF" << "#000000";
    QTest::newRow("black") << clBlack << "#000000" << "#FFFFFF";
    QTest::newRow("maroon") << clMaroon << "#800000" << "#FFFFFF";
    QTest::newRow("yellow") << TColor(0x0000FFFF) << "#FFFF00" << "#000000";
    // Around the grey where black and white stand out equally (luminance
    // 0.179): 0x75 is just below it, 0x76 just above.
    QTest::newRow("grey 75") << TColor(0x00757575) << "#757575" << "#FFFFFF";
    QTest::newRow("grey 76") << TColor(0x00767676) << "#767676" << "#000000";
    // Resolved now, through the test table's entry 15.
    QTest::newRow("button face") << clBtnFace << "#D4D0C8" << "#000000";
}

void TestDemoPage::backgroundAndText()
{
    QFETCH(TColor, background);
    QFETCH(QString, html);
    QFETCH(QString, text);

    TColorScheme scheme = workedScheme;
    scheme.Background = background;
    const QStringList lines = BuildDemoPage(scheme).split(QStringLiteral("\r\n"));
    const qsizetype body = lines.indexOf(QStringLiteral("body {"));
    const qsizetype box = lines.indexOf(QStringLiteral(".kasten {"));
    QVERIFY(body > 0 && box > body);
    QCOMPARE(lines.mid(body + 3, 2), (QStringList{QStringLiteral("background-color: ") + html + u';',
                                                  QStringLiteral("color: ") + text + u';'}));
    QCOMPARE(lines.mid(box + 4, 2), (QStringList{QStringLiteral("border: 1px solid ") + text + u';',
                                                 QStringLiteral("background-color: ") + html + u';'}));
}

void TestDemoPage::bothRuleSetsForAnyColours()
{
    QRandomGenerator random(1313);
    for (int round = 0; round < 500; ++round) {
        TColorScheme scheme;
        for (TColorRole role : allColorRoles)
            scheme[role] = TColor(random.generate());
        const QString page = BuildDemoPage(scheme);

        // The rules of both builders (whose whole texts tst_stylerules
        // compares), whole and in one style element: the classic block
        // first, the modern rules right after it.
        const QString classic = classicStyleRules(scheme);
        const QString modern = modernStyleRules(SchemeDocument{scheme, {}});
        QVERIFY(classic.startsWith(QStringLiteral("BODY {\r\nscrollbar-arrow-color: ")));
        QVERIFY(modern.startsWith(QStringLiteral("@supports not selector(")));
        QCOMPARE(page.count(QStringLiteral("<style>\r\n") + classic + QStringLiteral("\r\n") + modern
                            + QStringLiteral("\r\nbody {")),
                 1);

        // Plain ASCII with CR LF line ends, none after the last line: the same
        // bytes in UTF-8, as declared, and through the page writer.
        const auto bad = std::find_if(page.cbegin(), page.cend(), [](QChar c) {
            const char16_t u = c.unicode();
            return u >= 0x7F || (u < 0x20 && u != u'\r' && u != u'\n');
        });
        QVERIFY2(bad == page.cend(), qPrintable(page));
        QCOMPARE(page.count(QLatin1Char('\n')), page.count(QStringLiteral("\r\n")));
        QCOMPARE(page.count(QLatin1Char('\r')), page.count(QStringLiteral("\r\n")));
        QVERIFY(page.startsWith(QStringLiteral("<!DOCTYPE html>\r\n<html lang=\"de\">\r\n<head>\r\n"
                                               "<meta charset=\"utf-8\">\r\n")));
        QVERIFY(page.endsWith(QStringLiteral("</body>\r\n</html>")));
        QCOMPARE(BuildDemoPage(scheme), page);
    }
}

QTEST_GUILESS_MAIN(TestDemoPage)
#include "tst_demopage.moc"
