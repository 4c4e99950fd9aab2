#pragma once

#include "colorvalues.h"

#include <QLatin1StringView>

#include <array>

// The eight roles, in the one order used everywhere: scheme members, scheme
// file keys, page text lines (Background left out), swatch rows, and the order
// in which the window applies a scheme.
enum class TColorRole { Arrow, Scrollbar, DLight, Highlight, Darkshadow, Shadow, Face, Background };

constexpr int colorRoleCount = 8;

constexpr std::array<TColorRole, colorRoleCount> allColorRoles = {
    TColorRole::Arrow,      TColorRole::Scrollbar, TColorRole::DLight, TColorRole::Highlight,
    TColorRole::Darkshadow, TColorRole::Shadow,    TColorRole::Face,   TColorRole::Background,
};

// The role's name, which is also its key in the scheme file.
QLatin1StringView colorRoleName(TColorRole role);

struct TColorScheme {
    TColor Arrow = 0;
    TColor Scrollbar = 0;
    TColor DLight = 0;
    TColor Highlight = 0;
    TColor Darkshadow = 0;
    TColor Shadow = 0;
    TColor Face = 0;
    TColor Background = 0;

    TColor &operator[](TColorRole role);
    TColor operator[](TColorRole role) const;

    friend bool operator==(const TColorScheme &, const TColorScheme &) = default;
};

// Seven system colours, so the default follows the desktop, and white.
constexpr TColorScheme DefaultScheme = {
    clBtnText, clScrollBar, cl3DLight, clBtnHighlight, cl3DDkShadow, clBtnShadow, clBtnFace, clWhite,
};

// The scheme that New scheme or Load scheme installed last; all zero at start.
extern TColorScheme StoredScheme;
