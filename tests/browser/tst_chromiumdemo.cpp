// The demo page of kolbrin-cli demo, unchanged, in Debian's Chromium: the
// page's own scrollbar and the scroll box's vertical and horizontal ones all
// show, each with the thumb in Face on the track in Scrollbar and the classic
// raised edges, and the page stands in Background.
#include "browsertest.h"
#include "testfiles.h"

#include <QFile>
#include <QList>
#include <QTemporaryDir>
#include <QTest>
#include <QTransform>

namespace {

QRgb pixelAt(const QImage &shot, int x, int y)
{
    return shot.pixel(x, y) & 0xFFFFFF;
}

bool runsDown(const QImage &shot, int x, QRgb colour, int length)
{
    int run = 0;
    for (int y = 0; y < shot.height(); ++y) {
        run = pixelAt(shot, x, y) == colour ? run + 1 : 0;
        if (run >= length)
            return true;
    }
    return false;
}

// The vertical scrollbars, left to right: groups of adjacent columns where
// the track runs down at least 40 rows. Up and down from the track, the
// left column shows only the track, the 3D light and the dark shadow (the
// left edges of thumb and buttons), so the scrollbar ends where another
// colour starts: the box's border, the corner or the window's edge.
QList<ScrollbarSpot> verticalScrollbars(const QImage &shot, const SchemeColours &colours)
{
    QList<ScrollbarSpot> spots;
    for (int x = 0; x < shot.width(); ++x) {
        if (!runsDown(shot, x, colours.track, 40))
            continue;
        if (!spots.isEmpty() && spots.last().right == x - 1) {
            spots.last().right = x;
            continue;
        }
        ScrollbarSpot spot;
        spot.left = spot.right = x;
        spots << spot;
    }
    const auto edge = [&colours](QRgb c) { return c == colours.track || c == colours.dlight || c == colours.darkshadow; };
    for (ScrollbarSpot &spot : spots) {
        int y = 0;
        while (y < shot.height() && pixelAt(shot, spot.left, y) != colours.track)
            ++y;
        int top = y;
        while (top > 0 && edge(pixelAt(shot, spot.left, top - 1)))
            --top;
        int bottom = y;
        while (bottom + 1 < shot.height() && edge(pixelAt(shot, spot.left, bottom + 1)))
            ++bottom;
        spot.top = top;
        spot.bottom = bottom;
    }
    return spots;
}

QString describe(const QList<ScrollbarSpot> &spots)
{
    QStringList text;
    for (const ScrollbarSpot &s : spots)
        text << QStringLiteral("columns %1-%2, rows %3-%4").arg(s.left).arg(s.right).arg(s.top).arg(s.bottom);
    return text.isEmpty() ? QStringLiteral("none") : text.join(QStringLiteral("; "));
}

// Writes the scheme file into `folder` and turns it into the demo page with
// `kolbrin-cli demo SCHEME -o PAGE`; an empty string after a test failure.
QString makeDemoPage(const QString &folder, const QByteArray &schemeFile)
{
    const QString scheme = folder + QStringLiteral("/schema.kwm");
    const QString page = folder + QStringLiteral("/vorschau.html");
    if (!writeContent(scheme, schemeFile)) {
        QTest::qFail(qPrintable(QStringLiteral("cannot write ") + scheme), __FILE__, __LINE__);
        return {};
    }
    ProcessRun cli;
    if (!runBounded(QStringLiteral(KOLBRIN_CLI), {QStringLiteral("demo"), scheme, QStringLiteral("-o"), page}, 30,
                    &cli, QProcessEnvironment::systemEnvironment()))
        return {};
    if (cli.exitCode != 0 || !QFile::exists(page)) {
        QTest::qFail(qPrintable(QStringLiteral("kolbrin-cli demo failed: ") + QString::fromLocal8Bit(cli.out + cli.err)),
                     __FILE__, __LINE__);
        return {};
    }
    return page;
}

} // namespace

class TestChromiumDemo : public QObject
{
    Q_OBJECT

private slots:
    void scrollbarsShowInSchemeColours_data();
    void scrollbarsShowInSchemeColours();
};

void TestChromiumDemo::scrollbarsShowInSchemeColours_data()
{
    QTest::addColumn<QByteArray>("schemeFile");
    QTest::addColumn<SchemeColours>("colours");
    QTest::addColumn<QRgb>("background");

    // Every role in its own colour; the page's text and the box's border,
    // white on the maroon and black on the magenta, are none of them.
    QTest::newRow("worked example, maroon")
        << QByteArray("[Vorlind Kolbrin Farbschema]\r\nArrow=0\r\nScrollbar=12632256\r\nDLight=15793151\r\n"
                      "Highlight=16777215\r\nDarkshadow=8388608\r\nShadow=8421504\r\nFace=15780518\r\n"
                      "Background=128\r\n")
        << SchemeColours{0x000000, 0xC0C0C0, 0xFFFBF0, 0xFFFFFF, 0x000080, 0x808080, 0xA6CAF0} << QRgb(0x800000);
    QTest::newRow("dark, magenta")
        << QByteArray("[Vorlind Kolbrin Farbschema]\r\nArrow=55295\r\nScrollbar=4206624\r\nDLight=11567184\r\n"
                      "Highlight=15777936\r\nDarkshadow=1048576\r\nShadow=3153936\r\nFace=2113728\r\n"
                      "Background=16711935\r\n")
        << SchemeColours{0xFFD700, 0x203040, 0x5080B0, 0x90C0F0, 0x000010, 0x102030, 0xC04020} << QRgb(0xFF00FF);
}

void TestChromiumDemo::scrollbarsShowInSchemeColours()
{
    QFETCH(QByteArray, schemeFile);
    QFETCH(SchemeColours, colours);
    QFETCH(QRgb, background);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString page = makeDemoPage(dir.path(), schemeFile);
    if (page.isEmpty())
        return;
    const QImage shot = chromiumScreenshot(dir.path(), page);
    if (shot.isNull())
        return;
    QCOMPARE(shot.size(), QSize(640, 480));
    const QString kept = keepScreenshot(shot, QStringLiteral("chromium-demo"));
    const auto where = [&kept](const QString &what, const QString &fault) {
        return (what + QStringLiteral(": ") + fault + QStringLiteral(" (") + kept + u')').toLocal8Bit();
    };

    // The page's margin, top left.
    QCOMPARE(pixelAt(shot, 4, 4), background);

    // Vertical: the box's scrollbar, then the page's at the window's edge.
    const QList<ScrollbarSpot> vertical = verticalScrollbars(shot, colours);
    QVERIFY2(vertical.size() == 2, where(QStringLiteral("vertical scrollbars"), describe(vertical)).constData());
    QCOMPARE(vertical[1].right, shot.width() - 1);
    QCOMPARE(vertical[1].top, 0);
    QVERIFY2(vertical[0].bottom < shot.height() - 1, where(QStringLiteral("the box"), describe(vertical)).constData());
    for (const ScrollbarSpot &spot : vertical) {
        const QString what = spot.right == shot.width() - 1 ? QStringLiteral("page") : QStringLiteral("box, vertical");
        QString fault = checkThumbAndTrack(shot, spot, colours);
        QVERIFY2(fault.isEmpty(), where(what, fault).constData());
        fault = checkClassicEdges(shot, spot, colours);
        QVERIFY2(fault.isEmpty(), where(what, fault).constData());
    }

    // Horizontal: read as vertical in the transposed picture, where the
    // page's own scrollbar lies across the bottom and only the box's is
    // upright. The classic edges and the left arrow are symmetric to the
    // upper button's under transposition.
    const QImage transposed = shot.transformed(QTransform(0, 1, 1, 0, 0, 0));
    const QList<ScrollbarSpot> horizontal = verticalScrollbars(transposed, colours);
    QVERIFY2(horizontal.size() == 1, where(QStringLiteral("horizontal scrollbars"), describe(horizontal)).constData());
    QString fault = checkThumbAndTrack(transposed, horizontal[0], colours);
    QVERIFY2(fault.isEmpty(), where(QStringLiteral("box, horizontal (transposed)"), fault).constData());
    fault = checkClassicEdges(transposed, horizontal[0], colours);
    QVERIFY2(fault.isEmpty(), where(QStringLiteral("box, horizontal (transposed)"), fault).constData());

    // The two bars of the box meet at its corner.
    QCOMPARE(horizontal[0].left, vertical[0].bottom + 1);
    QCOMPARE(vertical[0].left, horizontal[0].bottom + 1);
}

QTEST_GUILESS_MAIN(TestChromiumDemo)
#include "tst_chromiumdemo.moc"
