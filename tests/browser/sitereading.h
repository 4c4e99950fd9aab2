#pragma once

// Reading the test site of optionpages.h out of a screenshot: where its
// parts are, and the colours and sizes of their scrollbars. The page may sit
// anywhere in the picture (below a browser's toolbar), so everything is
// found by its colour.

#include <QImage>
#include <QRect>
#include <QRgb>
#include <QString>

// The bounding box of every pixel in `colour`; null when there is none.
QRect areaOf(const QImage &shot, QRgb colour);

// The pixels of one scrollbar along a line through its middle, from its
// start (the top or the left end) to its end.
struct BarLine {
    QRect bar;          // the scrollbar's pixels; null when it was not found
    bool vertical = true;
    QString fault;      // why it was not found

    bool found() const { return !bar.isNull(); }
};

// The sidebar's bar: right of the green box up to the canvas, over the box's rows.
BarLine sidebarBar(const QImage &shot);
// The code block's bar: below the cyan content down to the canvas.
BarLine codeBar(const QImage &shot);
// The page's bar: right of the banner to the picture's right edge, from the
// page's top (the sidebar's) to the picture's bottom.
BarLine pageBar(const QImage &shot);

// The colours along a bar's middle line: the thumb is the first run of at
// least six pixels from the start (the page and the boxes are scrolled to
// the start), the track the longest run after it.
struct BarColours {
    QRgb thumb = 0, track = 0;
    bool found = false;
    QString line; // the line's colours in runs, for a failure message
};
BarColours barColours(const QImage &shot, const BarLine &line);

// Whether the middle line shows a thumb apart from its track: two colours
// with a run of at least 20 pixels each, not a few glyph pixels on a plain
// stripe.
bool barVisible(const QImage &shot, const BarLine &line);

// Whether `colour` is anywhere on the bar.
bool barShows(const QImage &shot, const BarLine &line, QRgb colour);

// The colours down or along the middle line in runs ("12x#3E6B32 ..."), for a message.
QString describeBar(const QImage &shot, const BarLine &line);

// The WCAG contrast ratio of two sRGB colours, 1 to 21.
double contrastRatio(QRgb first, QRgb second);

QString hexColour(QRgb rgb);
