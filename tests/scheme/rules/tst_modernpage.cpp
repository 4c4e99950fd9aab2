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
    const QString page = BuildModernPage(DefaultScheme);
    QVERIFY(page.contains(QStringLiteral("\n            scrollbar-color: #d4d0c8 #a0a0a4;\n")));
    QVERIFY(page.contains(QStringLiteral("          box-shadow:\n"
                                         "            inset -1px -1px #030405,\n"
                                         "            inset 1px 1px #e2e1e0,\n"
                                         "            inset -2px -2px #818080,\n"
                                         "            inset 2px 2px #fffffe;\n")));
    QVERIFY(page.contains(QStringLiteral("fill='%23563412'")));

    SystemColorTable changed = testColorTable();
    changed[15] = 0x00112233;
    installSystemColorTable(changed);
    const QString changedPage = BuildModernPage(DefaultScheme);
    installSystemColorTable(testColorTable());
    QVERIFY(changedPage.contains(QStringLiteral("\n            scrollbar-color: #321 #a0a0a4;\n")));
    QVERIFY(changedPage.contains(QStringLiteral("\n          background-color: #321;\n")));
    QVERIFY(!changedPage.contains(QStringLiteral("#d4d0c8")));
}

void TestModernPage::asciiAndStableForAnyColours()
{
    const qsizetype lines = QByteArray(workedPage).count('\n');
    QRandomGenerator random(2121);
    for (int round = 0; round < 2000; ++round) {
        TColorScheme scheme;
        for (TColorRole role : allColorRoles)
            scheme[role] = TColor(random.generate());
        const QString page = BuildModernPage(scheme);

        // A colour takes three or six digits, but never a line of its own:
        // the text keeps the worked example's lines, each ended by LF, the
        // last too.
        QCOMPARE(page.count(QLatin1Char('\n')), lines);
        QVERIFY(page.endsWith(QStringLiteral("</html>\n")));
        const auto bad = std::find_if(page.cbegin(), page.cend(), [](QChar c) {
            const char16_t u = c.unicode();
            return u >= 0x7F || (u < 0x20 && u != u'\n');
        });
        QVERIFY2(bad == page.cend(), qPrintable(page));

        // Stable: the same colours give the same text; Background plays no part.
        QCOMPARE(BuildModernPage(scheme), page);
        scheme.Background = ~scheme.Background;
        QCOMPARE(BuildModernPage(scheme), page);
    }
}

QTEST_GUILESS_MAIN(TestModernPage)
#include "tst_modernpage.moc"
