#include "firefoxscrollbar.h"

#include "schemedocument.h"

#include <algorithm>
#include <cmath>

namespace firefox {

namespace {

double linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int encoded(double linearValue)
{
    if (linearValue <= 0)
        return 0;
    if (linearValue >= 1)
        return 255;
    const double c = linearValue <= 0.0031308 ? linearValue * 12.92 : 1.055 * std::pow(linearValue, 1 / 2.4) - 0.055;
    return int(std::lround(c * 255));
}

// An edge on the nearest whole device pixel, halves up.
double snapped(double css, double ratio)
{
    return std::floor(css * ratio + 0.5) / ratio;
}

} // namespace

int barThickness(int blinkWidth)
{
    return blinkWidth < firefoxThinBelow ? thinThickness : autoThickness;
}

double thumbSlot(double track, double client, double content, double lineStep)
{
    const double step = client - std::min(client / 5, 3 * lineStep);
    const double range = std::max(0.0, content - client);
    // Firefox reckons lengths in sixtieths of a CSS pixel.
    const double slot = std::round(track * step / (range + step) * 60) / 60;
    return std::min(track, std::max<double>(minimumSlot, slot));
}

// The origin and the size are rounded each on its own, as Firefox snaps
// the thumb: a thin thumb from 1.5 to 4.5 covers 2 to 5.
QRectF verticalThumb(double barLeft, double top, int thickness, double slot, double devicePixelRatio)
{
    const double inset = thickness / 4.0;
    return QRectF(snapped(barLeft + inset, devicePixelRatio), snapped(top + inset, devicePixelRatio),
                  snapped(thickness - 2 * inset, devicePixelRatio), snapped(slot - 2 * inset, devicePixelRatio));
}

// The hover and active thumbs keep the hue: every linear channel moves with
// the WCAG luminance (plus its 0.05) to the share that the states had on a
// grey thumb, 0.625 under the pointer and 0.192 pressed; a thumb darker
// than 0.18 is lightened by the same share instead.
QColor thumbColor(const QColor &face, ThumbState state)
{
    if (state == ThumbState::Rest)
        return face;
    const double r = linear(face.red()), g = linear(face.green()), b = linear(face.blue());
    const double luminance = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double share = state == ThumbState::Active ? 0.192 : 0.625;
    const double target = luminance >= 0.18 ? luminance * share : std::min(1.0, luminance / share);
    const double factor = (target + 0.05) / (luminance + 0.05);
    const auto moved = [factor](double c) { return encoded((c + 0.05) * factor - 0.05); };
    return QColor(moved(r), moved(g), moved(b));
}

} // namespace firefox
