#pragma once

#include "colorscheme.h"

#include <QByteArray>
#include <QMetaType>
#include <QtGlobal>

#include <cstdint>

// A colour written as the web writes it, #RRGGBB, as a TColor ($00BBGGRR).
inline TColor web(std::uint32_t rrggbb)
{
    return TColor(((rrggbb >> 16) & 0xFF) | (rrggbb & 0xFF00) | ((rrggbb & 0xFF) << 16));
}

// A scheme as a column of a test table, and as QCOMPARE prints it.
Q_DECLARE_METATYPE(TColorScheme)

// The eight values in the order of the roles, in hexadecimal.
inline char *toString(const TColorScheme &scheme)
{
    QByteArray text = "{";
    for (TColorRole role : allColorRoles)
        text += ' ' + QByteArray::number(std::uint32_t(scheme[role]), 16);
    return qstrdup(text + " }");
}
