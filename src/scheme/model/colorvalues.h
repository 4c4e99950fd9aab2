#pragma once

#include <QString>

#include <array>
#include <cstdint>

// A colour as the scheme keeps it: either a direct colour 0x00BBGGRR (red in
// the low byte) or, with bit 31 set, a system colour 0xFF0000nn naming entry
// nn of the system colour table. Shapes and schemes hold it unresolved; it is
// resolved only when painted, handed to the colour dialog or written as text.
using TColor = std::int32_t;

constexpr TColor systemColor(int index) { return TColor(0xFF000000u | std::uint32_t(index & 0xFF)); }

constexpr TColor clScrollBar = systemColor(0);
constexpr TColor clWindowText = systemColor(8);
constexpr TColor clBtnFace = systemColor(15);
constexpr TColor clBtnShadow = systemColor(16);
constexpr TColor clBtnText = systemColor(18);
constexpr TColor clBtnHighlight = systemColor(20);
constexpr TColor cl3DDkShadow = systemColor(21);
constexpr TColor cl3DLight = systemColor(22);

constexpr TColor clBlack = 0x00000000;
constexpr TColor clMaroon = 0x00000080;
constexpr TColor clOlive = 0x00008080;
constexpr TColor clNavy = 0x00800000;
constexpr TColor clGray = 0x00808080;
constexpr TColor clSilver = 0x00C0C0C0;
constexpr TColor clRed = 0x000000FF;
constexpr TColor clBlue = 0x00FF0000;
constexpr TColor clWhite = 0x00FFFFFF;
constexpr TColor clSkyBlue = 0x00F0CAA6;
constexpr TColor clCream = 0x00F0FBFF;

// The desktop's colour for each of the 256 possible system colour indices,
// every entry a direct colour 0x00BBGGRR.
using SystemColorTable = std::array<std::uint32_t, 256>;

// A fixed table for machines that have no system colours of their own: the
// grey "Windows Standard" scheme of the Windows 9x era for the indices 0 to 30
// (its published default values), black for 25 and for every index above 30,
// which is what the Windows call answers for an index it does not define.
const SystemColorTable &classicSystemColorTable();

// The table that GetSysColor consults. The classic table is in force until a
// caller installs another one; the window installs one that follows the
// desktop palette, tests install their own. The table is copied.
void installSystemColorTable(const SystemColorTable &table);

// The current colour of system colour entry `index` (only bits 0-7 count).
std::uint32_t GetSysColor(int index);

// A system colour (any value with bit 31 set) becomes its table entry, read
// from bits 0-7 alone; every other value is passed on unchanged.
std::uint32_t ColorToRGB(TColor color);

// Upper-case hexadecimal digits of `value` read as unsigned, left-filled with
// zeros to at least `digits` characters (more when the value needs them).
QString IntToHex(std::uint32_t value, int digits);

// The colour as #RRGGBB, system colours resolved now. Values 0x01000000 to
// 0x7FFFFFFF name no colour of their own; they are shown by their low 24 bits
// (bits 24-30 ignored), so the text always has "#" and six digits.
QString ColorToHtml(TColor color);

// Writes the seven characters of ColorToHtml into `out` without allocating.
void writeColorHtml(TColor color, QChar *out);

// The colour of a web-page notation "#RRGGBB" or "#RGB" (hexadecimal digits
// of either case, each of #RGB doubled) as a direct colour; false for any
// other text.
bool parseHtmlColor(QStringView text, TColor *color);
