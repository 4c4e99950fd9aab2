/*
 * Checks the page BuildModernPage makes from a colour scheme. It compares the exact text for a
 * worked example, shows that system colours are looked up in the installed table each time a page
 * is built, and checks random schemes for a fixed length, line count and printable ASCII. A test
 * colour table is installed once before all tests, so system colours resolve to known values; the
 * one test that changes the table puts it back.
 */
#include "colorscheme.h"
#include "modernpage.h"
#include "testcolortable.h"

#include <QRandomGenerator>
#include <QTest>

class TestModernPage : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test.
    void initTestCase() { installSystemColorTable(testColorTable()); }
    void workedExample();
    void systemColoursResolveNow();
    void asciiAndStableForAnyColours();
};

// The window's worked example: seven direct colours, all different, so a
// colour written for the wrong role shows.
static const TColorScheme workedScheme = {
    clBlack, clSilver, clCream, clWhite, clNavy, clGray, clSkyBlue, clMaroon,
};

// The expected page for workedScheme has CRLF lines and no final line ending. Face clSkyBlue shows
// as #A6CAF0 and Darkshadow clNavy as #000080, while Background clMaroon appears nowhere. In each
// arrow image, %23 is the URL-encoded '#'.
static const char workedPage[] =
    "<html>\r\n"
    "<head>\r\n"
    "<style type=\"text/css\">\r\n"
    "<!--\r\n"
    "@supports not selector(::-webkit-scrollbar-thumb) {\r\n"
    "html {\r\n"
    "scrollbar-color: #A6CAF0 #C0C0C0;\r\n"
    "}\r\n"
    "}\r\n"
    "::-webkit-scrollbar {\r\n"
    "width: 16px;\r\n"
    "height: 16px;\r\n"
    "background-color: #C0C0C0;\r\n"
    "}\r\n"
    "::-webkit-scrollbar-track {\r\n"
    "background-color: #C0C0C0;\r\n"
    "}\r\n"
    "::-webkit-scrollbar-thumb,\r\n"
    "::-webkit-scrollbar-button {\r\n"
    "background-color: #A6CAF0;\r\n"
    "box-shadow: inset -1px -1px #000080, inset 1px 1px #FFFBF0, inset -2px -2px #808080, inset 2px 2px #FFFFFF;\r\n"
    "}\r\n"
    "::-webkit-scrollbar-button {\r\n"
    "display: block;\r\n"
    "width: 16px;\r\n"
    "height: 16px;\r\n"
    "background-repeat: no-repeat;\r\n"
    "background-position: 0 0;\r\n"
    "}\r\n"
    "::-webkit-scrollbar-button:start:increment,\r\n"
    "::-webkit-scrollbar-button:end:decrement {\r\n"
    "display: none;\r\n"
    "}\r\n"
    "::-webkit-scrollbar-button:active {\r\n"
    "box-shadow: inset 0 0 0 1px #808080;\r\n"
    "background-position: 1px 1px;\r\n"
    "}\r\n"
    "::-webkit-scrollbar-button:vertical:decrement {\r\n"
    "background-image: url(\"data:image/svg+xml,%3Csvg xmlns='http://www.w3.org/2000/svg' width='16' height='16'%3E"
    "%3Cpath fill='%23000000' d='M7 6h1v1h1v1h1v1h1v1H4V9h1V8h1V7h1z'/%3E%3C/svg%3E\");\r\n"
    "}\r\n"
    "::-webkit-scrollbar-button:vertical:increment {\r\n"
    "background-image: url(\"data:image/svg+xml,%3Csvg xmlns='http://www.w3.org/2000/svg' width='16' height='16'%3E"
    "%3Cpath fill='%23000000' d='M4 6h7v1h-1v1h-1v1h-1v1H7V9H6V8H5V7H4z'/%3E%3C/svg%3E\");\r\n"
    "}\r\n"
    "::-webkit-scrollbar-button:horizontal:decrement {\r\n"
    "background-image: url(\"data:image/svg+xml,%3Csvg xmlns='http://www.w3.org/2000/svg' width='16' height='16'%3E"
    "%3Cpath fill='%23000000' d='M6 7v1h1v1h1v1h1v1h1V4H9v1H8v1H7v1z'/%3E%3C/svg%3E\");\r\n"
    "}\r\n"
    "::-webkit-scrollbar-button:horizontal:increment {\r\n"
    "background-image: url(\"data:image/svg+xml,%3Csvg xmlns='http://www.w3.org/2000/svg' width='16' height='16'%3E"
    "%3Cpath fill='%23000000' d='M6 4v7h1v-1h1v-1h1v-1h1V7H9V6H8V5H7V4z'/%3E%3C/svg%3E\");\r\n"
    "}\r\n"
    "::-webkit-scrollbar-corner {\r\n"
    "background-color: #A6CAF0;\r\n"
    "}\r\n"
    "// -->\r\n"
    "</style>\r\n"
    "</head>\r\n"
    "<body>\r\n"
    "</body>\r\n"
    "</html>";

void TestModernPage::workedExample()
{
    // The page is pure ASCII, so the Latin-1 conversion keeps every byte.
    QCOMPARE(BuildModernPage(workedScheme), QString::fromLatin1(workedPage));
}

void TestModernPage::systemColoursResolveNow()
{
    // The default scheme through the test table: Face is entry 15, the track
    // entry 0, the arrow entry 18.
    const QStringList lines = BuildModernPage(DefaultScheme).split(QStringLiteral("\r\n"));
    // Index 6 is scrollbar-color, with the thumb first and then the track.
    QCOMPARE(lines[6], QStringLiteral("scrollbar-color: #D4D0C8 #A0A0A4;"));
    // Index 20 is the thumb's box-shadow, with the edge colours taken from their table entries.
    QCOMPARE(lines[20], QStringLiteral("box-shadow: inset -1px -1px #030405, inset 1px 1px #E2E1E0, "
                                       "inset -2px -2px #818080, inset 2px 2px #FFFFFE;"));
    // Index 38 is the up arrow's image, whose fill %23563412 is #563412.
    QVERIFY(lines[38].contains(QStringLiteral("fill='%23563412'")));

    SystemColorTable changed = testColorTable();
    // 0x00112233 prints as #332211, red from the lowest byte.
    changed[15] = 0x00112233;
    installSystemColorTable(changed);
    const QStringList changedLines = BuildModernPage(DefaultScheme).split(QStringLiteral("\r\n"));
    // Restored before comparing, because a failing QCOMPARE returns at once and would leave the
    // changed table for later tests.
    installSystemColorTable(testColorTable());
    QCOMPARE(changedLines[6], QStringLiteral("scrollbar-color: #332211 #A0A0A4;"));
    // Index 19 is the thumb's background-color, so the changed entry reaches both places in the
    // same build.
    QCOMPARE(changedLines[19], QStringLiteral("background-color: #332211;"));
}

void TestModernPage::asciiAndStableForAnyColours()
{
    // sizeof counts the terminating NUL, hence the minus one.
    const qsizetype length = qsizetype(sizeof workedPage - 1);
    QRandomGenerator random(2121);
    for (int round = 0; round < 2000; ++round) {
        TColorScheme scheme;
        for (TColorRole role : allColorRoles)
            scheme[role] = TColor(random.generate());
        const QString page = BuildModernPage(scheme);

        // Every colour is seven characters whatever its value, so the text
        // keeps the worked example's length and line count.
        QCOMPARE(page.size(), length);
        QCOMPARE(page.count(QStringLiteral("\r\n")), 57);
        QVERIFY(page.endsWith(QStringLiteral("</html>")));
        for (QChar c : page) {
            const char16_t u = c.unicode();
            // Only printable ASCII from 0x20 to 0x7E, plus CR and LF, may appear.
            QVERIFY2(u < 0x7F && (u >= 0x20 || u == u'\r' || u == u'\n'), qPrintable(page));
        }
        // Finding 57 CR and 57 LF in all, next to 57 CRLF pairs, rules out a bare CR or LF.
        QCOMPARE(page.count(QLatin1Char('\r')), 57);
        QCOMPARE(page.count(QLatin1Char('\n')), 57);

        // Stable: the same colours give the same text; Background plays no part.
        QCOMPARE(BuildModernPage(scheme), page);
        // Inverting every bit of Background must leave the page unchanged.
        scheme.Background = ~scheme.Background;
        QCOMPARE(BuildModernPage(scheme), page);
    }
}

QTEST_GUILESS_MAIN(TestModernPage)
#include "tst_modernpage.moc"
