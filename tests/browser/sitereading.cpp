/*
 * Locates the test page's parts in a screenshot by flat marker colours and measures the scrollbar
 * next to each. sidebarBar(), codeBar() and pageBar() each return a BarLine rectangle or the
 * reason for not finding one. barColours(), barVisible() and describeBar() all read that bar's
 * middle line, which runsOf() splits into runs of one colour. Pixels are compared with alpha
 * masked off, and contrastRatio() computes the WCAG ratio from sRGB relative luminance.
 */
#include "sitereading.h"

#include <QStringList>

#include <cmath>

namespace {

QRgb at(const QImage &shot, int x, int y)
{
    if (x < 0 || y < 0 || x >= shot.width() || y >= shot.height())
        return 0xFFFFFFFFu; // no colour of any page
    // The alpha byte is masked off, so pixels compare against plain 0xRRGGBB constants; a read
    // outside the picture keeps its alpha and so never matches.
    return shot.pixel(x, y) & 0xFFFFFF;
}

// The page's magenta canvas; the searches below stop where it starts.
constexpr QRgb canvas = 0xFF00FF;

// The pixels of the middle line, from the start.
QList<QRgb> middleLine(const QImage &shot, const BarLine &line)
{
    QList<QRgb> pixels;
    const QRect &r = line.bar;
    if (line.vertical) {
        const int x = (r.left() + r.right()) / 2;
        for (int y = r.top(); y <= r.bottom(); ++y)
            pixels << at(shot, x, y);
    } else {
        const int y = (r.top() + r.bottom()) / 2;
        for (int x = r.left(); x <= r.right(); ++x)
            pixels << at(shot, x, y);
    }
    return pixels;
}

struct Run {
    QRgb colour;
    int start, length;
};

// Adjacent equal pixels make one run: A A B A gives (A,0,2), (B,2,1), (A,3,1), so one colour can
// appear in several runs.
QList<Run> runsOf(const QList<QRgb> &pixels)
{
    QList<Run> runs;
    for (int i = 0; i < pixels.size(); ++i) {
        if (!runs.isEmpty() && runs.last().colour == pixels[i])
            ++runs.last().length;
        else
            runs << Run{pixels[i], i, 1};
    }
    return runs;
}

BarLine notFound(const QString &why)
{
    BarLine line;
    line.fault = why;
    return line;
}

// The sRGB transfer curve undone: a linear segment up to 0.04045, a 2.4 power above.
double linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(QRgb rgb)
{
    return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}

} // namespace

QString hexColour(QRgb rgb)
{
    // Six upper-case hex digits with the alpha dropped, e.g. 0xFF3e6b32 gives "#3E6B32".
    return QStringLiteral("#%1").arg(rgb & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

// Scans every pixel; a stray pixel of the colour anywhere widens the box. right stays -1 only when
// no pixel matched, which gives the null rectangle.
QRect areaOf(const QImage &shot, QRgb colour)
{
    int left = shot.width(), top = shot.height(), right = -1, bottom = -1;
    for (int y = 0; y < shot.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(shot.constScanLine(y));
        for (int x = 0; x < shot.width(); ++x) {
            if ((row[x] & 0xFFFFFF) == colour) {
                left = qMin(left, x);
                right = qMax(right, x);
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Walks right along the green box's middle row until the canvas: box right 199 and canvas at 216
// give a bar over columns 200 to 215, 16 wide. The canvas right beside the box, or never reached,
// means no bar.
BarLine sidebarBar(const QImage &shot)
{
    const QRect box = areaOf(shot, 0x00FF00);
    if (box.isNull())
        return notFound(QStringLiteral("no sidebar in the picture"));
    const int middle = box.center().y();
    int end = box.right() + 1;
    while (end < shot.width() && at(shot, end, middle) != canvas)
        ++end;
    if (end == box.right() + 1 || end == shot.width())
        return notFound(QStringLiteral("no bar right of the sidebar"));
    BarLine line;
    line.bar = QRect(QPoint(box.right() + 1, box.top()), QPoint(end - 1, box.bottom()));
    return line;
}

// Like sidebarBar(), but walking down the code block's middle column from just below it.
BarLine codeBar(const QImage &shot)
{
    const QRect code = areaOf(shot, 0x00FFFF);
    if (code.isNull())
        return notFound(QStringLiteral("no code block in the picture"));
    const int x = code.left() + code.width() / 2;
    int end = code.bottom() + 1;
    while (end < shot.height() && at(shot, x, end) != canvas)
        ++end;
    if (end == code.bottom() + 1 || end == shot.height())
        return notFound(QStringLiteral("no bar below the code block"));
    BarLine line;
    line.vertical = false;
    line.bar = QRect(QPoint(code.left(), code.bottom() + 1), QPoint(code.right(), end - 1));
    return line;
}

// The page's bar is taken as everything right of the banner; only its bottom is searched, upwards
// from the picture's bottom past black, never above the sidebar's bottom.
BarLine pageBar(const QImage &shot)
{
    const QRect banner = areaOf(shot, 0xFFFF00);
    const QRect side = areaOf(shot, 0x00FF00);
    if (banner.isNull() || side.isNull())
        return notFound(QStringLiteral("no banner or sidebar in the picture"));
    if (banner.right() + 1 >= shot.width())
        return notFound(QStringLiteral("the banner reaches the picture's edge: the page has no bar"));
    // Below the browser's window the display is black.
    const int middle = (banner.right() + 1 + shot.width() - 1) / 2;
    int bottom = shot.height() - 1;
    while (bottom > side.bottom() && at(shot, middle, bottom) == 0x000000)
        --bottom;
    BarLine line;
    line.bar = QRect(QPoint(banner.right() + 1, side.top()), QPoint(shot.width() - 1, bottom));
    return line;
}

// The thumb is the first run of six or more pixels; the track is the longest later run in another
// colour, the earlier one winning a tie. Without either, found stays false, though line is filled
// whenever the bar was located.
BarColours barColours(const QImage &shot, const BarLine &line)
{
    BarColours colours;
    if (!line.found())
        return colours;
    const QList<Run> runs = runsOf(middleLine(shot, line));
    colours.line = describeBar(shot, line);
    int thumb = -1;
    for (int i = 0; i < runs.size() && thumb < 0; ++i) {
        if (runs[i].length >= 6)
            thumb = i;
    }
    if (thumb < 0)
        return colours;
    int track = -1;
    for (int i = thumb + 1; i < runs.size(); ++i) {
        if (runs[i].colour != runs[thumb].colour && (track < 0 || runs[i].length > runs[track].length))
            track = i;
    }
    if (track < 0)
        return colours;
    colours.thumb = runs[thumb].colour;
    colours.track = runs[track].colour;
    colours.found = true;
    return colours;
}

// Counts distinct colours with a run of 20 or more pixels, so two long runs of one colour still
// count as one.
bool barVisible(const QImage &shot, const BarLine &line)
{
    if (!line.found())
        return false;
    QList<QRgb> longRuns;
    for (const Run &run : runsOf(middleLine(shot, line))) {
        if (run.length >= 20 && !longRuns.contains(run.colour))
            longRuns << run.colour;
    }
    return longRuns.size() >= 2;
}

// Scans the whole rectangle, not only the middle line; a bar not found has an empty QRect, so the
// loops do not run and the answer is false.
bool barShows(const QImage &shot, const BarLine &line, QRgb colour)
{
    for (int y = line.bar.top(); y <= line.bar.bottom(); ++y) {
        for (int x = line.bar.left(); x <= line.bar.right(); ++x) {
            if (at(shot, x, y) == colour)
                return true;
        }
    }
    return false;
}

QString describeBar(const QImage &shot, const BarLine &line)
{
    if (!line.found())
        return line.fault;
    QStringList runs;
    for (const Run &run : runsOf(middleLine(shot, line)))
        runs << QStringLiteral("%1x%2").arg(run.length).arg(hexColour(run.colour));
    const QRect &r = line.bar;
    return QStringLiteral("bar %1,%2 %3x%4: %5")
        .arg(r.left())
        .arg(r.top())
        .arg(r.width())
        .arg(r.height())
        .arg(runs.join(u' '));
}

// (lighter + 0.05) / (darker + 0.05), whatever the argument order: white and black give 1.05 /
// 0.05 = 21, equal colours 1.
double contrastRatio(QRgb first, QRgb second)
{
    const double a = luminance(first), b = luminance(second);
    return (qMax(a, b) + 0.05) / (qMin(a, b) + 0.05);
}
