// Debian's Firefox ESR draws a page from kolbrin-cli modern, in a throw-away
// profile with overlay scrollbars switched off and every network service
// off. Gecko has no ::-webkit-scrollbar-thumb, so it takes scrollbar-color:
// the thumb in Face, the track in Scrollbar; so does a modernised old page,
// in its old colours.
//
// Firefox's own headless screenshot (--headless --screenshot) paints the
// page without any scrollbars: it leaves their room blank, whatever the
// prefs. So Firefox runs here as an ordinary window on a private Xvfb
// display and the display is photographed, which shows what a user sees.
#include "browsertest.h"
#include "displaysession.h"
#include "firefoxprofile.h"
#include "oldtestpage.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QUrl>

namespace {

// A child process that is ended, whatever way the test leaves.
struct Child {
    QProcess process;
    ~Child()
    {
        if (process.state() != QProcess::NotRunning) {
            process.terminate();
            if (!process.waitForFinished(5000)) {
                process.kill();
                process.waitForFinished(5000);
            }
        }
    }
};

} // namespace

class TestFirefox : public QObject
{
    Q_OBJECT

private slots:
    void scrollbarsInSchemeColours_data() { addSchemeRows(); }
    void scrollbarsInSchemeColours();
    void thinAgainstAuto_data();
    void thinAgainstAuto();
    void modernisedOldPage();

private:
    void firefoxShot(const QTemporaryDir &dir, const QString &page, QImage *shot);
    int boxBarWidth(const QStringList &options, const QString &name);
    int m_autoWidth = 0; // the bar of the default options, measured once
};

// Firefox shows `page` as a window on a display of its own; `*shot` is the
// display once the page stands still. The caller asks
// QTest::currentTestFailed() before it looks at the picture.
void TestFirefox::firefoxShot(const QTemporaryDir &dir, const QString &page, QImage *result)
{
    const QString profile = dir.filePath(QStringLiteral("profile"));
    const QString home = dir.filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(home));
    QVERIFY(writeFirefoxProfile(profile));

    DisplaySession display(DisplaySession::Kind::X11, QSize(640, 480));
    QVERIFY2(display.start(), qPrintable(display.error()));

    Child firefox;
    QProcessEnvironment env = display.clientEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("MOZ_CRASHREPORTER_DISABLE"), QStringLiteral("1"));
    env.remove(QStringLiteral("MOZ_HEADLESS"));
    firefox.process.setProcessEnvironment(env);
    firefox.process.setProcessChannelMode(QProcess::MergedChannels);
    firefox.process.start(QStringLiteral("firefox-esr"), {QStringLiteral("--no-remote"), QStringLiteral("--profile"), profile,
                                                          QStringLiteral("--kiosk"), QUrl::fromLocalFile(page).toString()});
    QVERIFY2(firefox.process.waitForStarted(15000),
             qPrintable(QStringLiteral("firefox-esr cannot start: ") + firefox.process.errorString()));

    // Photograph until the page stands still on the screen: the scroll box
    // is there and two pictures in a row are the same.
    QImage shot, previous;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 90000) {
        if (firefox.process.state() != QProcess::Running)
            QFAIL(qPrintable(QStringLiteral("firefox-esr ended before it showed the page:\n")
                             + QString::fromLocal8Bit(firefox.process.readAll().right(4000))));
        QThread::msleep(700);
        shot = display.screenshot();
        if (!shot.isNull() && shot == previous && findBoxScrollbar(shot).found())
            break;
        previous = shot;
    }
    QVERIFY2(!shot.isNull() && findBoxScrollbar(shot).found(),
             qPrintable(QStringLiteral("firefox-esr showed no page within 90 s:\n")
                        + QString::fromLocal8Bit(firefox.process.readAll().right(4000))));
    *result = shot;
}

void TestFirefox::scrollbarsInSchemeColours()
{
    QFETCH(QByteArray, schemeFile);
    QFETCH(SchemeColours, colours);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString page = makeTestPage(dir.path(), schemeFile);
    if (page.isEmpty())
        return;
    QImage shot;
    firefoxShot(dir, page, &shot);
    if (QTest::currentTestFailed())
        return;

    const QString kept = keepScreenshot(shot, QStringLiteral("firefox"));

    const ScrollbarSpot box = findBoxScrollbar(shot);
    QString fault = checkThumbAndTrack(shot, box, colours);
    QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("scroll box: ") + fault + QStringLiteral(" (") + kept + u')'));
    const ScrollbarSpot viewport = findViewportScrollbar(shot, box.right - box.left + 1);
    fault = checkThumbAndTrack(shot, viewport, colours);
    QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("page: ") + fault + QStringLiteral(" (") + kept + u')'));
}

void TestFirefox::thinAgainstAuto_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("thin");

    QTest::newRow("12 px, flat: auto") << QStringList{"--look", "flat", "--width", "12"} << false;
    QTest::newRow("11 px: thin") << QStringList{"--width", "11"} << true;
    QTest::newRow("8 px, flat, dark variant: thin") << QStringList{"--look", "flat", "--width", "8", "--dark", "auto"}
                                                    << true;
}

// The scroll box's bar width for the forest preset with `options`; 0 after
// a failure.
int TestFirefox::boxBarWidth(const QStringList &options, const QString &name)
{
    QTemporaryDir dir;
    const QString page = dir.isValid() ? makeTestPage(dir.path(), forestScheme, options) : QString();
    if (page.isEmpty())
        return 0;
    QImage shot;
    firefoxShot(dir, page, &shot);
    if (QTest::currentTestFailed())
        return 0;
    keepScreenshot(shot, name);
    const ScrollbarSpot box = findBoxScrollbar(shot);
    const int middle = (box.left + box.right) / 2;
    // In the scheme's colours all the same: the track near the bottom.
    if (!box.found() || (shot.pixel(middle, box.bottom - 20) & 0xFFFFFF) != 0xD9E6CF)
        return 0;
    return box.right - box.left + 1;
}

// Firefox takes only auto or thin: a bar below 12 px is thin, narrower than
// the default 16 px one, in the scroll box too (scrollbar-width is not
// inherited from the root).
void TestFirefox::thinAgainstAuto()
{
    QFETCH(QStringList, options);
    QFETCH(bool, thin);
    if (m_autoWidth == 0)
        m_autoWidth = boxBarWidth({}, QStringLiteral("firefox-auto"));
    QVERIFY(m_autoWidth > 0);
    const int width = boxBarWidth(options, QStringLiteral("firefox-width"));
    QVERIFY(width > 0);
    if (thin)
        QVERIFY2(width < m_autoWidth, qPrintable(QStringLiteral("auto %1 px, thin %2 px").arg(m_autoWidth).arg(width)));
    else
        QCOMPARE(width, m_autoWidth);
}

// The page's colours on the page's bar, the box's on the box's, through
// scrollbar-color (quirks mode, as the classic window wrote its pages).
void TestFirefox::modernisedOldPage()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString page = modernisedTestPage(dir.path(), oldTestPage(oldPageColours, oldBoxColours, true));
    if (page.isEmpty())
        return;
    QImage shot;
    firefoxShot(dir, page, &shot);
    if (QTest::currentTestFailed())
        return;
    const QString kept = keepScreenshot(shot, QStringLiteral("firefox-modernised"));
    const ScrollbarSpot box = findBoxScrollbar(shot);
    QString fault = checkThumbAndTrack(shot, box, oldBoxColours);
    QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("scroll box: ") + fault + QStringLiteral(" (") + kept + u')'));
    const ScrollbarSpot viewport = findViewportScrollbar(shot, box.right - box.left + 1);
    fault = checkThumbAndTrack(shot, viewport, oldPageColours);
    QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("page: ") + fault + QStringLiteral(" (") + kept + u')'));
}

QTEST_GUILESS_MAIN(TestFirefox)
#include "tst_firefox.moc"
