/*
 * Checks the page that BuildHtmlCode writes from seven colours: the exact text for one set of
 * named colours, that the default scheme's system colours are looked up in the installed table on
 * each call, and that for random colours the page keeps its length, its CRLF line ends and plain
 * ASCII. initTestCase installs the test table before any test runs, and the one test that changes
 * the table puts it back.
 */
#include "colorscheme.h"
#include "htmlcode.h"
#include "testcolortable.h"

#include <QRandomGenerator>
#include <QTest>

class TestHtmlCode : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { installSystemColorTable(testColorTable()); }
    void workedExample();
    void defaultSchemeResolvesSystemColoursNow();
    void shapeHoldsForAnyColours();
};

namespace {

QString build(const TColorScheme &s)
{
    // The scheme's roles are passed in the order of the page's lines: arrow, track, 3dlight,
    // highlight, darkshadow, shadow, face.
    return BuildHtmlCode(s.Arrow, s.Scrollbar, s.DLight, s.Highlight, s.Darkshadow, s.Shadow, s.Face);
}

} // namespace

void TestHtmlCode::workedExample()
{
    const QString expected = QStringLiteral(
        "<html>\r\n"
        "<head>\r\n"
        "<style type=\"text/css\">\r\n"
        "<!--\r\n"
        "BODY {\r\n"
        "scrollbar-arrow-color: #000000;\r\n"
        "scrollbar-track-color: #C0C0C0;\r\n"
        "scrollbar-3dlight-color: #FFFBF0;\r\n"
        "scrollbar-highlight-color: #FFFFFF;\r\n"
        "scrollbar-darkshadow-color: #000080;\r\n"
        "scrollbar-shadow-color: #808080;\r\n"
        "scrollbar-face-color: #A6CAF0;\r\n"
        "}\r\n"
        "// -->\r\n"
        "</style>\r\n"
        "</head>\r\n"
        "<body>\r\n"
        "</body>\r\n"
        "</html>");
    // The arguments map to the lines in order, so clBlack gives the arrow's #000000 and clSkyBlue
    // the face's #A6CAF0.
    QCOMPARE(BuildHtmlCode(clBlack, clSilver, clCream, clWhite, clNavy, clGray, clSkyBlue), expected);
}

void TestHtmlCode::defaultSchemeResolvesSystemColoursNow()
{
    const QStringList lines = build(DefaultScheme).split(QStringLiteral("\r\n"));
    const QStringList expected = {
        QStringLiteral("scrollbar-arrow-color: #563412;"),      // index 18
        QStringLiteral("scrollbar-track-color: #A0A0A4;"),      // index 0
        QStringLiteral("scrollbar-3dlight-color: #E2E1E0;"),    // index 22
        QStringLiteral("scrollbar-highlight-color: #FFFFFE;"),  // index 20
        QStringLiteral("scrollbar-darkshadow-color: #030405;"), // index 21
        QStringLiteral("scrollbar-shadow-color: #818080;"),     // index 16
        QStringLiteral("scrollbar-face-color: #D4D0C8;"),       // index 15
    };
    QCOMPARE(lines.mid(5, 7), expected);

    // A change of the desktop colours shows in the next text, nowhere else.
    SystemColorTable changed = testColorTable();
    // The colour's bytes come out reversed: 0x00112233 is written as #332211.
    changed[15] = 0x00112233;
    installSystemColorTable(changed);
    const QStringList changedLines = build(DefaultScheme).split(QStringLiteral("\r\n"));
    // The table is put back before comparing, because a failing QCOMPARE returns at once and would
    // leave the changed table for later tests.
    installSystemColorTable(testColorTable());
    QCOMPARE(changedLines[11], QStringLiteral("scrollbar-face-color: #332211;"));
    QCOMPARE(changedLines.mid(5, 6), expected.mid(0, 6));
}

void TestHtmlCode::shapeHoldsForAnyColours()
{
    QRandomGenerator random(351);
    for (int round = 0; round < 5000; ++round) {
        TColor c[7];
        for (TColor &color : c)
            color = TColor(random.generate());
        const QString page = BuildHtmlCode(c[0], c[1], c[2], c[3], c[4], c[5], c[6]);
        // The length is the same for any colours, because each one is written as '#' and six
        // upper-case digits.
        QCOMPARE(page.size(), 351);
        QVERIFY(page.endsWith(QStringLiteral("</html>")));
        // There are 19 lines and 18 CRLF pairs, since "</html>" ends the text without a line end.
        QCOMPARE(page.count(QStringLiteral("\r\n")), 18);
        int controls = 0;
        for (QChar ch : page) {
            QVERIFY(ch.unicode() < 128);
            if (ch.unicode() < 32)
                ++controls;
        }
        QCOMPARE(controls, 36); // the 18 CR LF pairs and nothing else
    }
}

QTEST_GUILESS_MAIN(TestHtmlCode)
#include "tst_htmlcode.moc"
