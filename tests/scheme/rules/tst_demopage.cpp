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

    QTest::newRow("white") << clWhite << "#fff" << "#000";
    QTest::newRow("black") << clBlack << "#000" << "#fff";
    QTest::newRow("maroon") << clMaroon << "#800000" << "#fff";
    QTest::newRow("yellow") << TColor(0x0000FFFF) << "#ff0" << "#000";
    // Around the grey where black and white stand out equally (luminance
    // 0.179): 0x75 is just below it, 0x76 just above.
    QTest::newRow("grey 75") << TColor(0x00757575) << "#757575" << "#fff";
    QTest::newRow("grey 76") << TColor(0x00767676) << "#767676" << "#000";
    // Resolved now, through the test table's entry 15.
    QTest::newRow("button face") << clBtnFace << "#d4d0c8" << "#000";
}

void TestDemoPage::backgroundAndText()
{
    QFETCH(TColor, background);
    QFETCH(QString, html);
    QFETCH(QString, text);

    TColorScheme scheme = workedScheme;
    scheme.Background = background;
    QStringList lines = BuildDemoPage(scheme).split(u'\n');
    for (QString &line : lines)
        line = line.trimmed();
    const qsizetype body = lines.indexOf(QStringLiteral(".vorschau {"));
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
        // compares), whole and in one style element: the classic
        // properties on body first, the modern rules right after them, both
        // formatted for their place in the page.
        const SchemeDocument document{scheme, {}};
        const QString rules = demoStyleRules(document);
        QVERIFY(rules.startsWith(QStringLiteral("body {\n  scrollbar-arrow-color: ")));
        QVERIFY(rules.endsWith(QStringLiteral("}\n\n") + modernStyleRules(document)));
        QCOMPARE(page.count(QStringLiteral("    <style>\n") + demoStyleRules(document, 6)
                            + QStringLiteral("\n      .vorschau {\n")),
                 1);

        // Plain ASCII with LF line ends, the last line too: the same bytes in
        // UTF-8, as declared, and through the page writer.
        const auto bad = std::find_if(page.cbegin(), page.cend(), [](QChar c) {
            const char16_t u = c.unicode();
            return u >= 0x7F || (u < 0x20 && u != u'\n');
        });
        QVERIFY2(bad == page.cend(), qPrintable(page));
        QVERIFY(page.startsWith(QStringLiteral("<!doctype html>\n<html lang=\"de\">\n  <head>\n"
                                               "    <meta charset=\"utf-8\" />\n")));
        QVERIFY(page.endsWith(QStringLiteral("</body>\n</html>\n")));
        QCOMPARE(BuildDemoPage(scheme), page);
    }
}

QTEST_GUILESS_MAIN(TestDemoPage)
#include "tst_demopage.moc"
