#pragma once

class QFont;

// The window's font: the classic 8-point sans look-alike that Wine ships
// (13-pixel lines), or DejaVu Sans Condensed where it is missing.
QFont designFont();

// Makes designFont() the application font. Call once after the application
// object exists, before any window is created.
void installDesignFont();
