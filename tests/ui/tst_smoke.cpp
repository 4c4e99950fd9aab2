// The built program on a real X server, the tests' display session lent to
// a shell script by display-run, found and measured with the X tools, as a
// user's desktop would see it.

#include "processrun.h"

#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Runs inside display-run. Prints the window's geometry, its title, its icon
// (set once the first frame is painted) and two pixels of the preview once
// the window has painted them. Each wait asks until it is over, within 60 s:
// a loaded machine is slow. (moc reads the script as C++: a lone apostrophe
// in it would hide the class from moc.)
const char script[] = R"sh(
"$KOLBRIN" &
pid=$!
deadline=$(($(date +%s) + 60))
wid=
while [ -z "$wid" ] && [ "$(date +%s)" -lt $deadline ]; do
    wid=$(xdotool search --onlyvisible --name '^Vorlind MyKolbrin$' | head -n 1)
    [ -n "$wid" ] || sleep 0.1
done
if [ -z "$wid" ]; then kill $pid; echo "waited 60 s for a visible window titled ^Vorlind MyKolbrin\$, in vain"; exit 1; fi
xwininfo -id "$wid"
xprop -id "$wid" _NET_WM_NAME WM_NAME WM_CLASS
# The icon follows the first frame.
deadline=$(($(date +%s) + 60))
icons=""
while [ -z "$icons" ] && [ "$(date +%s)" -lt $deadline ]; do
    icons=$(xprop -id "$wid" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
    [ -n "$icons" ] || sleep 0.1
done
echo "icons: $icons"
deadline=$(($(date +%s) + 60))
while :; do
    import -window root "$SHOT"
    frame=$(convert "$SHOT" -crop 1x1+463+150 -format '%[hex:p{0,0}]' info:)
    inside=$(convert "$SHOT" -crop 1x1+464+151 -format '%[hex:p{0,0}]' info:)
    [ "$frame" = "000000" ] && [ "$inside" = "FFFFFF" ] && break
    [ "$(date +%s)" -lt $deadline ] || { echo "waited 60 s for the pixels of the preview, in vain"; break; }
    sleep 0.2
done
echo "frame pixel: $frame"
echo "inside pixel: $inside"
kill $pid
wait $pid 2>/dev/null
exit 0
)sh";

} // namespace

class TestSmoke : public QObject
{
    Q_OBJECT

private slots:
    void windowOnXvfb();
};

void TestSmoke::windowOnXvfb()
{
    for (const char *tool : {"Xvfb", "xdotool", "xwininfo", "xprop", "import", "convert"})
        QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(),
                 qPrintable(QStringLiteral("%1 is missing; install deps/test.txt").arg(QLatin1String(tool))));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KOLBRIN"), QStringLiteral(KOLBRIN_PROGRAM));
    env.insert(QStringLiteral("SHOT"), dir.filePath(QStringLiteral("shot.png")));

    const ProcessRun run =
        runProcess(QStringLiteral(KOLBRIN_DISPLAY_RUN),
                   {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"), QString::fromLatin1(script)},
                   {.environment = env, .workingDirectory = dir.path(), .timeoutMs = 300000});
    QVERIFY(run.started);
    QVERIFY2(!run.timedOut, qPrintable(QStringLiteral("the script did not end within 300 s:\n")
                                       + QString::fromLocal8Bit(run.out)));
    const QString out = QString::fromLocal8Bit(run.out);
    QVERIFY2(run.exitCode == 0, qPrintable(out + QString::fromLocal8Bit(run.err)));

    auto field = [&out](const char *label) {
        const QRegularExpression re(QStringLiteral("%1:\\s*(-?\\d+)").arg(QRegularExpression::escape(QLatin1String(label))));
        return re.match(out).captured(1);
    };
    QCOMPARE(field("Width"), QStringLiteral("395"));
    QCOMPARE(field("Height"), QStringLiteral("420"));
    QCOMPARE(field("Absolute upper-left X"), QStringLiteral("238"));
    QCOMPARE(field("Absolute upper-left Y"), QStringLiteral("105"));
    QVERIFY2(out.contains(QStringLiteral("_NET_WM_NAME(UTF8_STRING) = \"Vorlind MyKolbrin\"")), qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("WM_NAME(STRING) = \"Vorlind MyKolbrin\"")), qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("WM_CLASS(STRING) = \"kolbrin\", \"MyKolbrin\"")), qPrintable(out));
    // The program's icon in the sizes a window shows.
    QVERIFY2(out.contains(QStringLiteral("icons: Icon (16 x 16) Icon (22 x 22) Icon (24 x 24) Icon (32 x 32) "
                                         "Icon (48 x 48) Icon (64 x 64) \n")),
             qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("frame pixel: 000000")), qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("inside pixel: FFFFFF")), qPrintable(out));
}

QTEST_GUILESS_MAIN(TestSmoke)
#include "tst_smoke.moc"
