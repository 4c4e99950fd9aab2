#pragma once

#include <QtGlobal>

class QFont;

// The window's font. At one device pixel per logical pixel and 96 dpi it is
// the classic 8-point sans look-alike that Wine ships (13-pixel lines). That
// font holds bitmaps only, which Qt cannot scale: on a high-DPI screen, or
// at another font DPI, a scalable sans with close metrics takes its place.
// DejaVu Sans Condensed stands in wherever the Wine font is missing.
QFont designFont(qreal devicePixelRatio = 1.0, qreal logicalDpi = 96.0);

// designFont() for the primary screen, with every property marked as set:
// the window carries it as its own font, so neither an application font that
// a platform theme puts in later nor the theme's fonts for classes of widgets
// (buttons, labels, menus) fill in anything the design leaves open.
QFont screenDesignFont();

// Reads the design font's file and matches designFont() once, which fills
// Qt's font database and the font's fallback list; the first text drawn then
// finds both ready. Qt's font database serves every thread, so this may run
// on another while the application sets itself up.
void preloadDesignFont(qreal devicePixelRatio, qreal logicalDpi);

// Makes screenDesignFont() the application font, for the dialogs and menus.
// Call once after the application object exists, before any window is created.
void installDesignFont();

// The layout is designed for 13-pixel lines. A font whose lines come out
// taller or shorter scales every position and size by line / 13; this is
// that factor, 1 for the design font at 96 dpi.
qreal designScale(const QFont &font);
