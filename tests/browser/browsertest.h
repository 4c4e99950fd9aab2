#pragma once

// What the two real-browser tests share: the page made by kolbrin-cli from a
// scheme file, the child processes with their limits, and reading the
// scrollbar out of a screenshot.

#include "processrun.h"

#include <QByteArray>
#include <QImage>
#include <QProcessEnvironment>
#include <QRgb>
#include <QString>
#include <QStringList>

// The colours a scheme should show, written out as #RRGGBB numbers.
struct SchemeColours {
    QRgb arrow, track, dlight, highlight, darkshadow, shadow, face;
};
Q_DECLARE_METATYPE(SchemeColours)

// The page content around which the scrollbars are read: a magenta canvas, a
// green scroll box of 200 x 240 pixels at the top left with content four
// times its height, and the page itself far taller than the window.
constexpr QRgb canvasColour = 0xFF00FF;
constexpr QRgb boxColour = 0x00FF00;

// The forest preset: a green thumb #3E6B32 on a pale track #D9E6CF, a white
// arrow.
inline const QByteArray forestScheme("[Vorlind Kolbrin Farbschema]\r\n"
                                     "Arrow=16777215\r\nScrollbar=13625049\r\nDLight=6071151\r\nHighlight=9226140\r\n"
                                     "Darkshadow=992788\r\nShadow=2247979\r\nFace=3304254\r\nBackground=15660786\r\n");

// Writes the scheme file into `folder`, turns it into a page with
// `kolbrin-cli modern SCHEME -o PAGE`, puts the test content into the page's
// empty body and returns the test page's path; an empty string after a test
// failure. The generated style sheet itself stays as it is.
// `options` are more arguments of kolbrin-cli modern (--look flat, ...);
// `body`, when given, is the whole body element instead of the test content.
QString makeTestPage(const QString &folder, const QByteArray &schemeFile, const QStringList &options = {},
                     const QByteArray &body = {});

// Runs `program` and waits at most `seconds`; kills it when it overruns.
// Fails the test (and returns false) when it cannot start, overruns or ends
// by a signal; what it did and said is in `run`.
bool runBounded(const QString &program, const QStringList &arguments, int seconds, ProcessRun *run,
                const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

// Runs the DevTools driver tests/validate/<script> under node with `arguments`,
// Chromium's home under `home` and no display, bounded to two minutes. Fails
// the test (and returns false) when puppeteer-core is not installed, when
// node cannot run or overruns, or when the script ends with an error; what
// it printed is in `run`.
bool runDevToolsScript(const QString &script, const QStringList &arguments, const QString &home, ProcessRun *run);

// Debian's Chromium, headless with a fresh profile under `folder` and no
// network, opens `page` in a window of 640 x 480 pixels at scale 1 and
// returns its screenshot as RGB32; a null image after a test failure.
// `dark`: with the dark colour scheme forced, so that
// prefers-color-scheme: dark holds.
QImage chromiumScreenshot(const QString &folder, const QString &page, bool dark = false);

// Saves the screenshot as <prefix>-<data tag>.png in the test's working
// folder, for a look when a check fails, and returns the path.
QString keepScreenshot(const QImage &shot, const QString &prefix);

// One vertical scrollbar found in a screenshot: its columns and rows.
struct ScrollbarSpot {
    int left = -1, right = -1, top = -1, bottom = -1;
    bool found() const { return left >= 0; }
};

// The scroll box's scrollbar: the columns between the green box and the
// magenta canvas to its right, the rows of the box.
ScrollbarSpot findBoxScrollbar(const QImage &shot);
// The page's own scrollbar: right of the canvas, over the whole height, as
// wide as `width`.
ScrollbarSpot findViewportScrollbar(const QImage &shot, int width);

// What the classic and the modern drawing have in common: down the middle
// column a thumb in Face at the top (the box and the page are scrolled to the
// top) and below it a long stretch of track in Scrollbar. Empty when all
// holds, else what went wrong.
QString checkThumbAndTrack(const QImage &shot, const ScrollbarSpot &spot, const SchemeColours &colours);

// The classic drawing of the pseudo-elements, pixel by pixel: the raised
// edges of the thumb and the arrow of the upper button.
QString checkClassicEdges(const QImage &shot, const ScrollbarSpot &spot, const SchemeColours &colours);

// The schemes the browsers draw: every role in its own colour, none of them
// the canvas's or the box's.
void addSchemeRows();
