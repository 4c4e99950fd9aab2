#pragma once

#include "colorvalues.h"

#include <QColor>

// The colour a TColor stands for right now: system colours through the
// installed system colour table.
inline QColor resolvedColor(TColor color)
{
    const std::uint32_t rgb = ColorToRGB(color);
    return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}

// A Qt colour as a direct TColor 0x00BBGGRR.
inline TColor directColor(const QColor &color)
{
    return TColor(std::uint32_t(color.red()) | std::uint32_t(color.green()) << 8
                  | std::uint32_t(color.blue()) << 16);
}
