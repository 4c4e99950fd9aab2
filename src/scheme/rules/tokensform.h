#pragma once

#include "colorscheme.h"
#include "schemedocument.h"

#include <QLatin1StringView>
#include <QString>

#include <array>

// The scheme as design tokens in the format of the W3C Design Tokens
// Community Group, JSON: in the group "scrollbar", "color" holds a color
// token for each of the eight colours, named as kolbrin-cli's flags name
// them (arrow, track, 3dlight, highlight, darkshadow, shadow, face,
// background), and hover and active, the thumb's colours under the pointer
// and while pressed; "size" holds dimension tokens for width, height,
// radius and gap; "dark" the dark variant's colours, a "color" group of the
// same ten, when the scheme has one. Colours as "#rrggbb", system colours
// resolved now; sizes as "16px".
//
// $extensions "de.vorlind.mykolbrin" holds what the tokens do not say, in
// the scheme file's words, so that import gives back the document: look,
// hover and active ("auto" or "chosen"), height ("auto" or "chosen"),
// dark ("none", "auto", "file") and darkFile, scope ("" for the page),
// darkSwitch, darkSelector, lightSelector, vars ("" for none),
// moreContrast, gutter; and under "systemColors" (the dark ones under
// "darkSystemColors") each colour that the hex cannot give back, a system
// colour, as its number.
QString tokensForm(const SchemeDocument &document);

// The tokens' names of the eight roles, in role order, and of the thumb's
// two states; the extension's key.
inline constexpr std::array<const char *, colorRoleCount> tokenColorNames = {
    "arrow", "track", "3dlight", "highlight", "darkshadow", "shadow", "face", "background",
};
inline constexpr QLatin1StringView tokensExtensionKey("de.vorlind.mykolbrin");
