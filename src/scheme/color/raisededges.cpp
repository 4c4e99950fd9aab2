/*
 * Judges a bevel by the Oklab lightness of its five roles and turns the verdict into one German
 * report line; raisedEdgesLine calls edgesLookRaised, so the line and the boolean check always
 * agree.
 */
#include "raisededges.h"

#include "oklab.h"

namespace {

double lightness(TColor color)
{
    return oklabLightness(ColorToRGB(color));
}

} // namespace

bool edgesLookRaised(const TColorScheme &s)
{
    const double highlight = lightness(s.Highlight), dlight = lightness(s.DLight), face = lightness(s.Face),
                 shadow = lightness(s.Shadow), darkshadow = lightness(s.Darkshadow);
    // Equal neighbours are allowed by the chain; the last clause rejects a bevel where both sides
    // are flat, so five equal lightnesses give false.
    return highlight >= dlight && dlight >= face && face >= shadow && shadow >= darkshadow
        && (dlight > face || shadow < face);
}

QString raisedEdgesLine(const TColorScheme &s)
{
    // The roles in the order of the rule, named by the window's captions.
    return QStringLiteral("Kanten (Highlight %1, 3DLight %2, Face %3, Shadow %4, Darkshadow %5): ")
               .arg(ColorToHtml(s.Highlight), ColorToHtml(s.DLight), ColorToHtml(s.Face), ColorToHtml(s.Shadow),
                    ColorToHtml(s.Darkshadow))
        + (edgesLookRaised(s) ? QStringLiteral("erhaben (hell nach dunkel geordnet)\n")
                              : QStringLiteral("nicht erhaben (nicht hell nach dunkel geordnet)\n"));
}
