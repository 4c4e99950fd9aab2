#pragma once

#include "colorvalues.h"

#include <QIcon>

// A small framed square of the colour, `side` logical pixels wide, sharp at
// the screen's pixel ratio: how menus and buttons show a colour beside its
// name.
QIcon swatchIcon(TColor color, int side, qreal pixelRatio);
