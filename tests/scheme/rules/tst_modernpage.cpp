#include "colorscheme.h"
#include "modernpage.h"
#include "testcolortable.h"
#include "workedpage.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>

class TestModernPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { installSystemColorTable(testColorTable()); }
    void workedExample();
    void systemColoursResolveNow();
    void asciiAndStableForAnyColours();
};

void TestModernPage::workedExample()
{
    QCOMPARE(BuildModernPage(workedScheme), QString::fromLatin1(workedPage));
}

void TestModernPage::systemColoursResolveNow()
{
    // The default scheme through the test table: Face is entry 15, the track
    // entry 0, the arrow entry 18.
    const QStringList lines = BuildModernPage(DefaultScheme).split(QStringLiteral("\r\n"));
    QCOMPARE(lines[8], QStringLiteral("scrollbar-color: #D4D0C8 #A0A0A4;"));
    QCOMPARE(lines[22], QStringLiteral("box-shadow: inset -1px -1px #030405, inset 1px 1px #E2E1E0, "
                                       "inset -2px -2px #818080, inset 2px 2px #FFFFFE;"));
    QVERIFY(lines[40].contains(QStringLiteral("fill='%23563412'")));

    SystemColorTable changed = testColorTable();
    changed[15] = 0x00112233;
    installSystemColorTable(changed);
    const QStringList changedLines = BuildModernPage(DefaultScheme).split(QStringLiteral("\r\n"));
    installSystemColorTable(testColorTable());
    QCOMPARE(changedLines[8], QStringLiteral("scrollbar-color: #332211 #A0A0A4;"));
    QCOMPARE(changedLines[21], QStringLiteral("background-color: #332211;"));
}

void TestModernPage::asciiAndStableForAnyColours()
{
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
        QCOMPARE(page.count(QStringLiteral("\r\n")), 58);
        QVERIFY(page.endsWith(QStringLiteral("</html>")));
        const auto bad = std::find_if(page.cbegin(), page.cend(), [](QChar c) {
            const char16_t u = c.unicode();
            return u >= 0x7F || (u < 0x20 && u != u'\r' && u != u'\n');
        });
        QVERIFY2(bad == page.cend(), qPrintable(page));
        QCOMPARE(page.count(QLatin1Char('\r')), 58);
        QCOMPARE(page.count(QLatin1Char('\n')), 58);

        // Stable: the same colours give the same text; Background plays no part.
        QCOMPARE(BuildModernPage(scheme), page);
        scheme.Background = ~scheme.Background;
        QCOMPARE(BuildModernPage(scheme), page);
    }
}

QTEST_GUILESS_MAIN(TestModernPage)
#include "tst_modernpage.moc"
