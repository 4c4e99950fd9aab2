// Debian's Chromium draws a page from kolbrin-cli modern: headless, a fresh
// profile, no network, one screenshot. Blink takes the ::-webkit-scrollbar
// pseudo-elements, so beyond the thumb and track colours the classic raised
// edges and the arrow are checked pixel by pixel. An old page modernised
// shows its old colours the same way, the page's and its scroll box's.
#include "browsertest.h"
#include "oldtestpage.h"

#include <QTemporaryDir>
#include <QTest>

class TestChromium : public QObject
{
    Q_OBJECT

private slots:
    void scrollbarsInSchemeColours_data() { addSchemeRows(); }
    void scrollbarsInSchemeColours();
    void modernisedOldPage_data();
    void modernisedOldPage();
};

void TestChromium::modernisedOldPage_data()
{
    // Each row builds the old page once in quirks mode and once in standards mode from the same
    // colours.
    QTest::addColumn<bool>("quirks");
    QTest::newRow("quirks mode") << true;
    QTest::newRow("standards mode") << false;
}

void TestChromium::modernisedOldPage()
{
    QFETCH(bool, quirks);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString page = modernisedTestPage(dir.path(), oldTestPage(oldPageColours, oldBoxColours, quirks));
    // An empty page path or a null picture ends the row without further checks.
    if (page.isEmpty())
        return;
    const QImage shot = chromiumScreenshot(dir.path(), page);
    if (shot.isNull())
        return;
    const QString kept = keepScreenshot(shot, QStringLiteral("chromium-modernised"));
    const ScrollbarSpot box = findBoxScrollbar(shot);
    // Both faults are computed first; the first non-empty one fails the row, its message naming
    // the kept screenshot to open.
    for (const QString &fault : {checkThumbAndTrack(shot, box, oldBoxColours), checkClassicEdges(shot, box, oldBoxColours)})
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("scroll box: ") + fault + QStringLiteral(" (") + kept + u')'));
    const ScrollbarSpot viewport = findViewportScrollbar(shot, 16);
    // The page's bar has to end at the picture's right edge, so it is the window's own scrollbar
    // and not another box's.
    QCOMPARE(viewport.right, shot.width() - 1);
    for (const QString &fault : {checkThumbAndTrack(shot, viewport, oldPageColours),
                                 checkClassicEdges(shot, viewport, oldPageColours)})
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("page: ") + fault + QStringLiteral(" (") + kept + u')'));
}

void TestChromium::scrollbarsInSchemeColours()
{
    QFETCH(QByteArray, schemeFile);
    QFETCH(SchemeColours, colours);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString page = makeTestPage(dir.path(), schemeFile);
    if (page.isEmpty())
        return;
    const QImage shot = chromiumScreenshot(dir.path(), page);
    if (shot.isNull())
        return;
    // The headless picture has to match the 640 x 480 size that the readings below assume.
    QCOMPARE(shot.size(), QSize(640, 480));
    const QString kept = keepScreenshot(shot, QStringLiteral("chromium"));

    // The scroll box is checked before the page, thumb and track before the classic edges; the
    // first fault ends the row.
    const ScrollbarSpot box = findBoxScrollbar(shot);
    QString fault = checkThumbAndTrack(shot, box, colours);
    QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("scroll box: ") + fault + QStringLiteral(" (") + kept + u')'));
    fault = checkClassicEdges(shot, box, colours);
    QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("scroll box: ") + fault + QStringLiteral(" (") + kept + u')'));

    const ScrollbarSpot viewport = findViewportScrollbar(shot, 16);
    QCOMPARE(viewport.right, shot.width() - 1);
    fault = checkThumbAndTrack(shot, viewport, colours);
    QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("page: ") + fault + QStringLiteral(" (") + kept + u')'));
    fault = checkClassicEdges(shot, viewport, colours);
    QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("page: ") + fault + QStringLiteral(" (") + kept + u')'));
}

QTEST_GUILESS_MAIN(TestChromium)
#include "tst_chromium.moc"
