#pragma once

#include "colorvalues.h"
#include "schemedocument.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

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

// A colour that is automatic or chosen, as the scheme file's Hover and
// Active keys hold it: "auto", or the chosen colour's value text.
QByteArray colorChoiceText(const ColorChoice &choice);

// Reads "auto or a colour", as those keys and kolbrin-cli's --hover and
// --active take it: "auto" in any case; a value text as parseSchemeValue
// reads it, the way the file writes a colour; or #RRGGBB or #RGB as
// parseHtmlColor reads it. Returns false for anything else.
bool parseColorChoice(QStringView text, ColorChoice *choice);
