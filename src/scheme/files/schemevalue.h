#pragma once

#include "colorvalues.h"

#include <QByteArray>
#include <QByteArrayView>

// The text of a colour in a scheme file: the signed 32-bit decimal, "-" and
// the digits for a negative value, no leading zeros, no "+", no blanks.
QByteArray schemeValueText(TColor color);

// Reads a value text back. Accepted: blanks (spaces only) at the start, at
// most one sign, then a decimal number in the signed 32-bit range or a
// hexadecimal number introduced by "$", "x", "X", "0x" or "0X" of at most 32
// bits (taken bit for bit; "-" negates in two's complement). Nothing may
// follow the digits. Returns false for anything else.
bool parseSchemeValue(QByteArrayView text, TColor *value);

// The colour a value text stands for; 0 (direct black) when it is no valid
// number.
TColor schemeValueToColor(QByteArrayView text);
