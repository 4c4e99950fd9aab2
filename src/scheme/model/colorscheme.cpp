/*
 * Maps each of the eight colour roles to its scheme-file key and to the matching member of a
 * scheme, and defines the scheme installed last. The const subscript forwards to the non-const one
 * through const_cast and returns the colour by value, so both subscripts share one mapping.
 */
#include "colorscheme.h"

TColorScheme StoredScheme;

QLatin1StringView colorRoleName(TColorRole role)
{
    switch (role) {
    case TColorRole::Arrow: return QLatin1StringView("Arrow");
    case TColorRole::Scrollbar: return QLatin1StringView("Scrollbar");
    case TColorRole::DLight: return QLatin1StringView("DLight");
    case TColorRole::Highlight: return QLatin1StringView("Highlight");
    case TColorRole::Darkshadow: return QLatin1StringView("Darkshadow");
    case TColorRole::Shadow: return QLatin1StringView("Shadow");
    case TColorRole::Face: return QLatin1StringView("Face");
    case TColorRole::Background: return QLatin1StringView("Background");
    }
    // A value outside the eight enumerators reaches here and yields an empty name.
    return {};
}

TColor &TColorScheme::operator[](TColorRole role)
{
    switch (role) {
    case TColorRole::Arrow: return Arrow;
    case TColorRole::Scrollbar: return Scrollbar;
    case TColorRole::DLight: return DLight;
    case TColorRole::Highlight: return Highlight;
    case TColorRole::Darkshadow: return Darkshadow;
    case TColorRole::Shadow: return Shadow;
    case TColorRole::Face: return Face;
    // Background breaks to the final return, which also catches any value outside the enum, so a
    // reference to a member is always returned.
    case TColorRole::Background: break;
    }
    return Background;
}

TColor TColorScheme::operator[](TColorRole role) const
{
    return const_cast<TColorScheme &>(*this)[role];
}
