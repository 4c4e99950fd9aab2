/*
 * Helpers for the real-browser tests. makeTestPage and modernisedTestPage build a page with the
 * cli program, runBounded and runDevToolsScript run child processes under a time limit, and
 * chromiumScreenshot captures a page. The find functions then locate a scrollbar in that capture,
 * and the check functions compare its pixels with SchemeColours rows from addSchemeRows. The page,
 * process and screenshot helpers fail the test through QTest::qFail and return an empty string,
 * false or a null image, so callers must stop on that value. The check functions do not fail the
 * test: they return an empty string when everything holds, else a message.
 */
#include "browsertest.h"
#include "oldtestpage.h"

#include "testfiles.h"

#include <QDir>
#include <QTest>
#include <QUrl>

namespace {

// Alpha is masked off so pixels compare equal to the six-digit QRgb constants. Outside the image
// it returns 0xFFFFFFFF, whose alpha bits are set, so it never equals a masked colour and scans
// may step past the edges without their own bounds checks.
QRgb pixel(const QImage &shot, int x, int y)
{
    if (x < 0 || y < 0 || x >= shot.width() || y >= shot.height())
        return 0xFFFFFFFFu; // no colour of any scheme
    return shot.pixel(x, y) & 0xFFFFFF;
}

QString hex(QRgb rgb)
{
    // Zero-padded to six upper-case hex digits, e.g. 0xC0 gives #0000C0.
    return QStringLiteral("#%1").arg(rgb & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

// A stretch of one colour down a column: start is the first row, or -1 while nothing has matched,
// and length is the row count.
struct Run {
    int start = -1, length = 0;
};

// The longest run of `colour` down column x from row `from` to `to`.
Run longestRun(const QImage &shot, int x, int from, int to, QRgb colour)
{
    // best holds the longest run so far and current the run under way; a column with no match
    // returns start -1 and length 0.
    Run best, current;
    for (int y = from; y <= to; ++y) {
        if (pixel(shot, x, y) == colour) {
            // The post-increment compares the old length, so start is recorded only on the first
            // pixel of a new run.
            if (current.length++ == 0)
                current.start = y;
            // best is copied only when current strictly overtakes it, so a tie keeps the earlier
            // run: runs of 3 at row 10 and 3 at row 30 leave best at row 10.
            if (current.length > best.length)
                best = current;
        } else {
            // Any other colour ends the run and resets it to start -1, length 0.
            current = {};
        }
    }
    return best;
}

// The colours down a column in runs, for a failure message.
QString describeColumn(const QImage &shot, int x, int from, int to)
{
    // Each entry is a row count and a colour, e.g. "16x#FFFBF0 40x#A6CAF0".
    QStringList runs;
    int y = from;
    while (y <= to) {
        const QRgb c = pixel(shot, x, y);
        int n = 0;
        // The first pass always matches c, so n is at least 1 and the outer loop always advances.
        while (y <= to && pixel(shot, x, y) == c) {
            ++y;
            ++n;
        }
        runs << QStringLiteral("%1x%2").arg(n).arg(hex(c));
    }
    return runs.join(u' ');
}

} // namespace

// The scheme is written, converted by the cli, checked for exactly one empty body, filled, and
// saved as a separate test page; the first step that fails ends it with qFail.
QString makeTestPage(const QString &folder, const QByteArray &schemeFile, const QStringList &options,
                     const QByteArray &body)
{
    // Fixed names inside folder, so a second call with the same folder overwrites the files of the
    // first.
    const QString scheme = folder + QStringLiteral("/schema.kwm");
    const QString page = folder + QStringLiteral("/seite.html");
    if (!writeContent(scheme, schemeFile)) {
        QTest::qFail(qPrintable(QStringLiteral("cannot write ") + scheme), __FILE__, __LINE__);
        return {};
    }

    ProcessRun cli;
    // 30 seconds for the cli. runBounded already fails the test on a failed start, a timeout or a
    // crash, so only the exit code is left to check here.
    if (!runBounded(QStringLiteral(KOLBRIN_CLI), QStringList{QStringLiteral("modern"), scheme, QStringLiteral("-o"), page} + options, 30,
                    &cli))
        return {};
    if (cli.exitCode != 0) {
        QTest::qFail(qPrintable(QStringLiteral("kolbrin-cli modern failed: ") + QString::fromLocal8Bit(cli.out + cli.err)),
                     __FILE__, __LINE__);
        return {};
    }

    QByteArray text = contentOf(page);
    // A result equal to noFileContent counts as no page written.
    if (text == noFileContent) {
        QTest::qFail("kolbrin-cli modern wrote no page", __FILE__, __LINE__);
        return {};
    }
    const QByteArray emptyBody = "<body></body>";
    // Exactly one empty body is required: with none the content has nowhere to go, and with two
    // replace would fill both.
    if (text.count(emptyBody) != 1) {
        QTest::qFail("the page has no empty body to fill", __FILE__, __LINE__);
        return {};
    }
    // The default body is the layout the scanners expect: a magenta canvas, a 200 x 240 green box
    // whose 960 px inner div makes it scroll, and a 2000 px block that makes the page taller than
    // Chromium's 480-pixel window.
    text.replace(emptyBody, !body.isEmpty() ? body
                                            : QByteArray("<body style=\"margin: 0; background: #FF00FF\">\r\n"
                                                         "<div style=\"overflow-y: scroll; overflow-x: hidden; "
                                                         "width: 200px; height: 240px; background: #00FF00\">"
                                                         "<div style=\"height: 960px\"></div></div>\r\n"
                                                         "<div style=\"height: 2000px\"></div>\r\n"
                                                         "</body>"));
    // The filled page is written to test.html, so seite.html keeps exactly what the cli wrote.
    const QString testPage = folder + QStringLiteral("/test.html");
    if (!writeContent(testPage, text)) {
        QTest::qFail(qPrintable(QStringLiteral("cannot write ") + testPage), __FILE__, __LINE__);
        return {};
    }
    return testPage;
}

bool runBounded(const QString &program, const QStringList &arguments, int seconds, ProcessRun *run,
                const QProcessEnvironment &environment)
{
    *run = runProcess(program, arguments, {.environment = environment, .timeoutMs = seconds * 1000});
    // Only the last 4000 bytes of stdout and stderr together go into messages, which keeps a
    // chatty process from flooding the test log.
    const QString said = QString::fromLocal8Bit((run->out + run->err).right(4000));
    // The checks run in the order start, timeout, crash. A nonzero exit code does not fail here
    // and is left to each caller.
    if (!run->started) {
        QTest::qFail(qPrintable(QStringLiteral("%1 cannot start: %2").arg(program, run->error)), __FILE__, __LINE__);
        return false;
    }
    if (run->timedOut) {
        QTest::qFail(qPrintable(QStringLiteral("%1 did not finish within %2 s:\n%3").arg(program).arg(seconds).arg(said)),
                     __FILE__, __LINE__);
        return false;
    }
    if (run->crashed) {
        QTest::qFail(qPrintable(QStringLiteral("%1 crashed:\n%2").arg(program, said)), __FILE__, __LINE__);
        return false;
    }
    return true;
}

bool runDevToolsScript(const QString &script, const QStringList &arguments, const QString &home, ProcessRun *run)
{
    // This file is checked before node starts, so a missing install fails with an install hint
    // rather than a node module error.
    if (!QFile::exists(QStringLiteral(KOLBRIN_VALIDATE_DIR "/node_modules/puppeteer-core/package.json"))) {
        QTest::qFail("puppeteer-core is missing: make test installs it (tools/install-npm-deps)", __FILE__,
                     __LINE__);
        return false;
    }
    // HOME is redirected and both display variables are removed, so whatever the script launches
    // runs without a display and writes its state under home.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // The script path is placed under KOLBRIN_VALIDATE_DIR, and node gets 120 seconds.
    if (!runBounded(QStringLiteral("node"), QStringList{QStringLiteral(KOLBRIN_VALIDATE_DIR "/") + script} + arguments,
                    120, run, env))
        return false;
    // Unlike runBounded, this function treats a nonzero exit as a failure.
    if (run->exitCode != 0) {
        QTest::qFail(run->report().constData(), __FILE__, __LINE__);
        return false;
    }
    return true;
}

QImage chromiumScreenshot(const QString &folder, const QString &page, bool dark)
{
    const QDir dir(folder);
    const QString shotPath = dir.filePath(QStringLiteral("shot.png"));
    // home and profile both lie inside folder. mkpath also succeeds when the folder already
    // exists, so an existing folder is reused.
    if (!QDir().mkpath(dir.filePath(QStringLiteral("home")))) {
        QTest::qFail("cannot make Chromium's home folder", __FILE__, __LINE__);
        return {};
    }

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Root in CI: Chromium's sandbox refuses to run as root, hence
    // --no-sandbox; the page is our own local file.
    QStringList arguments = {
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
    // --force-dark-mode is inserted at the front so the page URL stays the last argument.
    if (dark)
        arguments.insert(0, QStringLiteral("--force-dark-mode"));
    ProcessRun chromium;
    // Chromium gets 90 seconds.
    if (!runBounded(QStringLiteral("chromium"), arguments, 90, &chromium, env))
        return {};
    // The screenshot file decides success; Chromium's exit status only appears in the failure
    // message.
    const QImage shot(shotPath);
    if (shot.isNull()) {
        QTest::qFail(qPrintable(QStringLiteral("chromium left no screenshot (exit status %1):\n%2")
                                    .arg(chromium.exitCode)
                                    .arg(QString::fromLocal8Bit((chromium.out + chromium.err).right(4000)))),
                     __FILE__, __LINE__);
        return {};
    }
    // RGB32 makes every pixel an opaque 0xFFRRGGBB value, whatever format the PNG was loaded in,
    // which is what pixel() masks down.
    return shot.convertToFormat(QImage::Format_RGB32);
}

QString keepScreenshot(const QImage &shot, const QString &prefix)
{
    // The data tag has its spaces turned into hyphens and its commas dropped: prefix "box" with
    // tag "dark, hexadecimal" gives box-dark-hexadecimal.png.
    const QString kept = QDir::currentPath() + u'/' + prefix + u'-'
        + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-').remove(u',') + QStringLiteral(".png");
    // An older file of the same name is removed first, so a failed save leaves no earlier picture
    // behind under this name.
    QFile::remove(kept);
    shot.save(kept);
    return kept;
}

ScrollbarSpot findBoxScrollbar(const QImage &shot)
{
    // This pass finds the bounding box of every green pixel in the image. left and top start past
    // the image, and right and bottom start at -1, so the first match sets all four.
    int left = shot.width(), top = shot.height(), right = -1, bottom = -1;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (pixel(shot, x, y) == boxColour) {
                left = qMin(left, x);
                right = qMax(right, x);
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
        }
    }
    ScrollbarSpot spot;
    // With no green at all, the default spot has left -1, which found() reports as not found.
    if (right < 0)
        return spot;
    // The box's own rows run on below its green content where a horizontal
    // scrollbar would be; this one has none, so the green rows are the box.
    const int middle = (top + bottom) / 2;
    // From just right of the box, the scan walks along its middle row over non-magenta pixels.
    // Example: green columns 0 to 199 and magenta from 215 give a scrollbar from 200 to 214.
    int end = right + 1;
    while (end < shot.width() && pixel(shot, end, middle) != canvasColour)
        ++end;
    // If magenta follows the green directly, or no magenta appears before the edge, there is no
    // scrollbar.
    if (end == right + 1 || end == shot.width())
        return spot;
    spot.left = right + 1;
    spot.right = end - 1;
    spot.top = top;
    spot.bottom = bottom;
    return spot;
}

ScrollbarSpot findViewportScrollbar(const QImage &shot, int width)
{
    // Below the box the canvas reaches from the left edge to the scrollbar.
    const int row = 300;
    // Row 300 lies below the 240-row box, so the row is canvas from column 0 up to the scrollbar,
    // and x stops at the first non-magenta column.
    int x = 0;
    while (x < shot.width() && pixel(shot, x, row) == canvasColour)
        ++x;
    ScrollbarSpot spot;
    // The spot is rejected when the row does not start with canvas or when a scrollbar of width
    // would pass the right edge. Example: a 640-wide shot with canvas to 624 and width 15 gives
    // columns 625 to 639.
    if (x == 0 || x + width > shot.width())
        return spot;
    spot.left = x;
    spot.right = x + width - 1;
    spot.top = 0;
    spot.bottom = shot.height() - 1;
    return spot;
}

QString checkThumbAndTrack(const QImage &shot, const ScrollbarSpot &spot, const SchemeColours &colours)
{
    if (!spot.found())
        return QStringLiteral("no scrollbar found in the screenshot");
    const int width = spot.right - spot.left + 1;
    // A width outside 8 to 24 pixels is taken to mean the spot is not a scrollbar.
    if (width < 8 || width > 24)
        return QStringLiteral("a scrollbar %1 pixels wide, columns %2 to %3").arg(width).arg(spot.left).arg(spot.right);

    const int middle = (spot.left + spot.right) / 2;
    const QString column = QStringLiteral("column %1 from row %2: %3")
                               .arg(middle)
                               .arg(spot.top)
                               .arg(describeColumn(shot, middle, spot.top, spot.bottom));
    // The thumb is the longest Face run down the middle column. It needs at least 20 rows and must
    // start within 40 rows of the top, because both scrollers are at the top.
    const Run thumb = longestRun(shot, middle, spot.top, spot.bottom, colours.face);
    if (thumb.length < 20)
        return QStringLiteral("no thumb in the Face colour %1; %2").arg(hex(colours.face), column);
    if (thumb.start > spot.top + 40)
        return QStringLiteral("the thumb is not at the top; %1").arg(column);
    // The track is searched only below the thumb's last row and needs at least 40 rows of the
    // Scrollbar colour.
    const Run track = longestRun(shot, middle, thumb.start + thumb.length, spot.bottom, colours.track);
    if (track.length < 40)
        return QStringLiteral("no track in the Scrollbar colour %1 below the thumb; %2").arg(hex(colours.track), column);
    return {};
}

QString checkClassicEdges(const QImage &shot, const ScrollbarSpot &spot, const SchemeColours &colours)
{
    // The offsets below assume exactly 16 columns, with column 15 as the right edge, so any other
    // width is rejected first.
    if (spot.right - spot.left + 1 != 16)
        return QStringLiteral("the scrollbar is not 16 pixels wide");
    struct Expected {
        int dx, dy; // from the scrollbar's left column and its top row
        QRgb colour;
        const char *what;
    };
    // The upper button, 16 x 16 at the top: its edges, face and arrow.
    const Expected button[] = {
        {0, 0, colours.dlight, "button: 3D light, top left"},
        {14, 0, colours.dlight, "button: 3D light along the top"},
        {15, 0, colours.darkshadow, "button: dark shadow, top right"},
        {0, 15, colours.darkshadow, "button: dark shadow, bottom left"},
        {1, 1, colours.highlight, "button: highlight, inner top left"},
        {13, 1, colours.highlight, "button: highlight along the inner top"},
        {14, 1, colours.shadow, "button: shadow, inner top right"},
        {1, 14, colours.shadow, "button: shadow, inner bottom left"},
        {3, 3, colours.face, "button: face"},
        {7, 5, colours.face, "button: face above the arrow's tip"},
        {7, 6, colours.arrow, "button: arrow, tip"},
        {6, 7, colours.arrow, "button: arrow, second row"},
        {4, 9, colours.arrow, "button: arrow, base left"},
        {10, 9, colours.arrow, "button: arrow, base right"},
        {3, 9, colours.face, "button: face left of the base"},
        {11, 9, colours.face, "button: face right of the base"},
        {7, 10, colours.face, "button: face below the arrow"},
    };
    for (const Expected &e : button) {
        // Button offsets count from the spot's top-left pixel.
        const QRgb seen = pixel(shot, spot.left + e.dx, spot.top + e.dy);
        if (seen != e.colour)
            return QStringLiteral("%1 at (%2, %3): %4, not %5")
                .arg(QLatin1StringView(e.what))
                .arg(spot.left + e.dx)
                .arg(spot.top + e.dy)
                .arg(hex(seen), hex(e.colour));
    }

    // The thumb right below the button: its first row and one in the middle.
    const int middle = (spot.left + spot.right) / 2;
    // The thumb is found as in checkThumbAndTrack, by the longest Face run down the middle.
    const Run thumb = longestRun(shot, middle, spot.top, spot.bottom, colours.face);
    if (thumb.length < 20)
        return QStringLiteral("no thumb");
    // Example: a 16-row button ends at row 15, and the thumb's 3D light row is 16 with highlight
    // at 17, so a face starting at row 18 gives first = 16.
    const int first = thumb.start - 2; // the two edge rows above the face
    // The side edges are sampled halfway down the face, away from its top and bottom edges.
    const int row = thumb.start + thumb.length / 2;
    const Expected thumbPixels[] = {
        {0, first, colours.dlight, "thumb: 3D light along the top"},
        {15, first, colours.darkshadow, "thumb: dark shadow, top right"},
        {1, first + 1, colours.highlight, "thumb: highlight along the inner top"},
        {0, row, colours.dlight, "thumb: 3D light on the left"},
        {1, row, colours.highlight, "thumb: highlight on the inner left"},
        {2, row, colours.face, "thumb: face"},
        {14, row, colours.shadow, "thumb: shadow on the inner right"},
        {15, row, colours.darkshadow, "thumb: dark shadow on the right"},
    };
    for (const Expected &e : thumbPixels) {
        // Here dy is already an absolute row, because first and row come from thumb.start, so
        // spot.top is not added.
        const QRgb seen = pixel(shot, spot.left + e.dx, e.dy);
        if (seen != e.colour)
            return QStringLiteral("%1 at (%2, %3): %4, not %5")
                .arg(QLatin1StringView(e.what))
                .arg(spot.left + e.dx)
                .arg(e.dy)
                .arg(hex(seen), hex(e.colour));
    }
    return {};
}

// The row names become data tags, which keepScreenshot turns into file names.
void addSchemeRows()
{
    // Each row pairs the raw scheme file handed to makeTestPage with the colours it should show.
    // The second row uses $ and 0x values, another key order, bare \n line ends and no Background
    // key.
    QTest::addColumn<QByteArray>("schemeFile");
    QTest::addColumn<SchemeColours>("colours");

    // The window's worked example: a sky blue thumb on a silver track.
    QTest::newRow("worked example")
        << QByteArray("[Vorlind Kolbrin Farbschema]\r\nArrow=0\r\nScrollbar=12632256\r\nDLight=15793151\r\n"
                      "Highlight=16777215\r\nDarkshadow=8388608\r\nShadow=8421504\r\nFace=15780518\r\n"
                      "Background=16777215\r\n")
        << SchemeColours{0x000000, 0xC0C0C0, 0xFFFBF0, 0xFFFFFF, 0x000080, 0x808080, 0xA6CAF0};
    // A dark scheme, written the way hand-made files may be: hexadecimal
    // values, keys in another order.
    QTest::newRow("dark, hexadecimal")
        << QByteArray("[Vorlind Kolbrin Farbschema]\nFace=$002040C0\nScrollbar=0x403020\nArrow=$00D7FF\n"
                      "DLight=$B08050\nHighlight=$F0C090\nShadow=$302010\nDarkshadow=$100000\n")
        << SchemeColours{0xFFD700, 0x203040, 0x5080B0, 0x90C0F0, 0x000010, 0x102030, 0xC04020};
}

QString modernisedTestPage(const QString &folder, const QByteArray &old)
{
    // The old page is saved as alt.html and rewritten in place, so the returned path is the file
    // that was written.
    const QString page = folder + QStringLiteral("/alt.html");
    if (!writeContent(page, old)) {
        QTest::qFail(qPrintable(QStringLiteral("cannot write ") + page), __FILE__, __LINE__);
        return {};
    }
    ProcessRun cli;
    if (!runBounded(QStringLiteral(KOLBRIN_CLI), {QStringLiteral("modernize"), QStringLiteral("--in-place"), page}, 30,
                    &cli))
        return {};
    // Success needs both a zero exit and no scrollbar-face-color left in the file. A run that
    // exits 0 but keeps the old property also fails.
    if (cli.exitCode != 0 || contentOf(page).contains("scrollbar-face-color")) {
        QTest::qFail(qPrintable(QStringLiteral("kolbrin-cli modernize failed: ")
                                + QString::fromLocal8Bit(cli.out + cli.err)),
                     __FILE__, __LINE__);
        return {};
    }
    return page;
}
