#pragma once

#include "colorvalues.h"

// A system colour table whose entries no machine has, so expected texts never
// depend on the desktop. Entry 0 is not black, and every entry differs.
inline SystemColorTable testColorTable()
{
    SystemColorTable table{};
    for (std::uint32_t i = 0; i < table.size(); ++i)
        table[i] = (i << 16) | (0x5Au << 8) | (255 - i);
    table[0] = 0x00A4A0A0;
    table[15] = 0x00C8D0D4; // button face
    table[16] = 0x00808081; // button shadow
    table[18] = 0x00123456; // button text
    table[20] = 0x00FEFFFF; // button highlight
    table[21] = 0x00050403; // 3D dark shadow
    table[22] = 0x00E0E1E2; // 3D light
    return table;
}
