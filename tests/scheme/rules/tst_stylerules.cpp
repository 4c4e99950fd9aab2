// The rule builders as whole texts: the classic rules, the rules of each
// look for a table of option sets, and the pages put together around them.
#include "demopage.h"
#include "htmlcode.h"
#include "modernpage.h"
#include "stylerules.h"
#include "testcolortable.h"
#include "workeddemo.h"
#include "workedpage.h"
#include "workedrules.h"

#include <QTest>

// SchemeOptions is registered so that modernRules_data can carry option sets.
Q_DECLARE_METATYPE(SchemeOptions)

namespace {

// A flat look with the given width, radius and gap; every other option keeps its default.
SchemeOptions flat(int width, int radius, int gap)
{
    SchemeOptions options;
    options.look = SchemeLook::Flat;
    options.width = width;
    options.radius = radius;
    options.gap = gap;
    return options;
}

// These are the modern page's lines before its rules, byte for byte, including the lang attribute
// and the entity in the title.
const QString modernHead = QStringLiteral("<!doctype html>\n"
                                          "<html lang=\"de\">\n"
                                          "  <head>\n"
                                          "    <meta charset=\"utf-8\" />\n"
                                          "    <title>Bildlaufleisten f&uuml;r heutige Browser</title>\n"
                                          "    <style>\n");
// These are the modern page's lines after the rules.
const QString modernTail = QStringLiteral("    </style>\n  </head>\n  <body></body>\n</html>\n");

// Rules as a page's style element holds them: six spaces in, empty lines
// kept empty. The worked rules have no line long enough to be broken
// differently there.
QString inPage(const char *rules)
{
    QString text;
    // Each line is prefixed with six spaces unless it is empty, and each piece is followed by
    // "\n".
    for (const QString &line : QString::fromLatin1(rules).split(u'\n'))
        text += (line.isEmpty() ? QString() : QStringLiteral("      ") + line) + u'\n';
    // Removing the last "\n" keeps the text's own ending. For "a\n" the pieces are "a" and "",
    // which give "      a\n\n" and then "      a\n".
    return text.chopped(1);
}

} // namespace

class TestStyleRules : public QObject
{
    Q_OBJECT

private slots:
    // Installs the test colour table before any test, so system colours resolve from
    // testColorTable().
    void initTestCase() { installSystemColorTable(testColorTable()); }
    void classicRules();
    void modernRules_data();
    void modernRules();
    void pagesAroundTheRules();
    void darkFromFile();
};

void TestStyleRules::classicRules()
{
    // The classic rules use a BODY selector, CRLF line ends, uppercase hex and a fixed order of
    // the seven properties.
    QCOMPARE(classicStyleRules(workedScheme), QStringLiteral("BODY {\r\n"
                                                             "scrollbar-arrow-color: #000000;\r\n"
                                                             "scrollbar-track-color: #C0C0C0;\r\n"
                                                             "scrollbar-3dlight-color: #FFFBF0;\r\n"
                                                             "scrollbar-highlight-color: #FFFFFF;\r\n"
                                                             "scrollbar-darkshadow-color: #000080;\r\n"
                                                             "scrollbar-shadow-color: #808080;\r\n"
                                                             "scrollbar-face-color: #A6CAF0;\r\n"
                                                             "}"));
}

void TestStyleRules::modernRules_data()
{
    QTest::addColumn<SchemeOptions>("options");
    QTest::addColumn<QString>("rules");

    // These are five option sets, each compared below with a worked rules text. classic24 and
    // classic8 leave the look at its default, which the row names call classic.
    SchemeOptions flat12 = flat(12, 6, 2);
    flat12.hover = ColorChoice::chosen(clRed);
    flat12.active = ColorChoice::chosen(clMaroon);
    SchemeOptions classic24;
    classic24.width = 24;
    classic24.radius = 4;
    classic24.hover = ColorChoice::chosen(clRed);
    SchemeOptions classic8;
    classic8.width = 8;
    SchemeOptions flatDark = flat(16, 0, 0);
    flatDark.dark.kind = DarkVariant::Automatic;

    QTest::newRow("flat 8, radius 4") << flat(8, 4, 0) << QString::fromLatin1(workedFlat8Rules);
    QTest::newRow("flat 12, gap 2, radius 6, chosen hover and active") << flat12 << QString::fromLatin1(workedFlat12Rules);
    QTest::newRow("classic 24, radius 4, chosen hover") << classic24 << QString::fromLatin1(workedClassic24Rules);
    QTest::newRow("classic 8") << classic8 << QString::fromLatin1(workedClassic8Rules);
    QTest::newRow("flat, automatic dark variant") << flatDark << QString::fromLatin1(workedFlatDarkRules);
}

void TestStyleRules::modernRules()
{
    QFETCH(SchemeOptions, options);
    QFETCH(QString, rules);
    // The rules must match the worked text exactly, including spacing and line ends.
    QCOMPARE(modernStyleRules(SchemeDocument{workedScheme, options}), rules);
}

void TestStyleRules::pagesAroundTheRules()
{
    // Default options: the page of today, an HTML5 frame around the rules.
    QCOMPARE(BuildModernPage(SchemeDocument{workedScheme, {}}), QString::fromLatin1(workedPage));
    QCOMPARE(BuildDemoPage(SchemeDocument{workedScheme, {}}), QString::fromLatin1(workedDemoPage));
    // Other options change the rules and nothing of the frame.
    QCOMPARE(BuildModernPage(SchemeDocument{workedScheme, flat(8, 4, 0)}),
             modernHead + inPage(workedFlat8Rules) + modernTail);
    const QString demo = BuildDemoPage(SchemeDocument{workedScheme, flat(8, 4, 0)});
    const QString page = QString::fromLatin1(workedPage);
    // Cutting the head and tail lengths off the worked page leaves the default rules as they
    // appear in the page. The demo page is expected to hold that text once, and the replace below
    // swaps it for the flat rules.
    const QString defaultRules = page.mid(modernHead.size(), page.size() - modernHead.size() - modernTail.size());
    QCOMPARE(demo, QString::fromLatin1(workedDemoPage).replace(defaultRules, inPage(workedFlat8Rules)));
    // The classic page keeps its frame and comment exactly.
    QCOMPARE(BuildHtmlCode(clBlack, clSilver, clCream, clWhite, clNavy, clGray, clSkyBlue),
             QStringLiteral("<html>\r\n<head>\r\n<style type=\"text/css\">\r\n<!--\r\n")
                 + classicStyleRules(workedScheme)
                 + QStringLiteral("\r\n// -->\r\n</style>\r\n</head>\r\n<body>\r\n</body>\r\n</html>"));
}

void TestStyleRules::darkFromFile()
{
    // The file's colours under the media query, in the same look; a chosen
    // hover stays with the light colours.
    SchemeOptions options = flat(16, 0, 0);
    // The chosen hover and active colours must stay in the light rules only; the dark block
    // derives its own.
    options.hover = ColorChoice::chosen(clRed);
    options.active = ColorChoice::chosen(clRed);
    options.dark.kind = DarkVariant::FromFile;
    options.dark.fileName = QStringLiteral("nacht.kwm");
    // The file's eight colours, which the dark block draws from in place of the light ones.
    options.dark.colors = {clWhite, clBlack, clGray, clGray, clBlack, clBlack, clSilver, clBlack};
    const QString rules = modernStyleRules(SchemeDocument{workedScheme, options});
    // Finds the dark query that holds Blink's rules at an indent of two. The text from there to
    // the end must be exactly the block below and the forced-colours rule that follows it.
    const qsizetype media = rules.indexOf(QStringLiteral("\n  @media (prefers-color-scheme: dark) {\n    ::-webkit"));
    QVERIFY(media > 0);
    QCOMPARE(rules.mid(media), QStringLiteral("\n"
                                              "  @media (prefers-color-scheme: dark) {\n"
                                              "    ::-webkit-scrollbar {\n"
                                              "      background-color: #000;\n"
                                              "    }\n"
                                              "\n"
                                              "    ::-webkit-scrollbar-track {\n"
                                              "      background-color: #000;\n"
                                              "    }\n"
                                              "\n"
                                              "    ::-webkit-scrollbar-thumb {\n"
                                              "      background-color: #c0c0c0;\n"
                                              "    }\n"
                                              "\n"
                                              "    ::-webkit-scrollbar-thumb:hover {\n"
                                              "      background-color: #dadada;\n"
                                              "    }\n"
                                              "\n"
                                              "    ::-webkit-scrollbar-thumb:active {\n"
                                              "      background-color: #f4f4f4;\n"
                                              "    }\n"
                                              "\n"
                                              "    ::-webkit-scrollbar-corner {\n"
                                              "      background-color: #000;\n"
                                              "    }\n"
                                              "  }\n"
                                              "}\n"
                                              "\n"
                                              "@media (forced-colors: active) {\n"
                                              "  html {\n"
                                              "    scrollbar-color: auto;\n"
                                              "  }\n"
                                              "}\n"));
    // Firefox gets the file's colours under the same query.
    QVERIFY(rules.contains(QStringLiteral("    @media (prefers-color-scheme: dark) {\n      html {\n"
                                          "        scrollbar-color: #c0c0c0 #000;\n")));
    // The part before the dark block still carries the chosen hover colour.
    QVERIFY(rules.left(media).contains(QStringLiteral("  ::-webkit-scrollbar-thumb:hover {\n    background-color: #f00;\n")));
}

QTEST_GUILESS_MAIN(TestStyleRules)
#include "tst_stylerules.moc"
