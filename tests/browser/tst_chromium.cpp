// Debian's Chromium draws a page from kolbrin-cli modern: headless, a fresh
// profile, no network, one screenshot. Blink takes the ::-webkit-scrollbar
// pseudo-elements, so beyond the thumb and track colours the classic raised
// edges and the arrow are checked pixel by pixel.
#include "browsertest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

class TestChromium : public QObject
{
    Q_OBJECT

private slots:
    void scrollbarsInSchemeColours_data() { addSchemeRows(); }
    void scrollbarsInSchemeColours();
};

void TestChromium::scrollbarsInSchemeColours()
{
    QFETCH(QByteArray, schemeFile);
    QFETCH(SchemeColours, colours);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString page = makeTestPage(dir.path(), schemeFile);
    if (page.isEmpty())
        return;
    const QString shotPath = dir.filePath(QStringLiteral("shot.png"));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("home"))));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Root in CI: Chromium's sandbox refuses to run as root, hence
    // --no-sandbox; the page is our own local file.
    const QStringList arguments = {
        QStringLiteral("--headless"),
        QStringLiteral("--no-sandbox"),
        QStringLiteral("--disable-gpu"),
        QStringLiteral("--no-first-run"),
        QStringLiteral("--disable-background-networking"),
        QStringLiteral("--disable-component-update"),
        QStringLiteral("--disable-sync"),
        QStringLiteral("--proxy-server=127.0.0.1:9"), // whatever still reaches out ends at the discard port
        QStringLiteral("--user-data-dir=") + dir.filePath(QStringLiteral("profile")),
        QStringLiteral("--force-device-scale-factor=1"),
        QStringLiteral("--force-color-profile=srgb"),
        QStringLiteral("--window-size=640,480"),
        QStringLiteral("--screenshot=") + shotPath,
        QUrl::fromLocalFile(page).toString(),
    };
    ProcessRun chromium;
    if (!runBounded(QStringLiteral("chromium"), arguments, 90, &chromium, env))
        return;
    QImage shot(shotPath);
    QVERIFY2(!shot.isNull(), qPrintable(QStringLiteral("chromium left no screenshot (exit status %1):\n%2")
                                            .arg(chromium.exitCode)
                                            .arg(QString::fromLocal8Bit((chromium.out + chromium.err).right(4000)))));
    shot = shot.convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shot.size(), QSize(640, 480));

    // Kept for a look when a check fails.
    const QString kept = QDir::currentPath() + QStringLiteral("/chromium-%1.png")
                             .arg(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-').remove(u','));
    QFile::remove(kept);
    shot.save(kept);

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
