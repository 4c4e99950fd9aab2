#pragma once

#include "cssblocks.h"
#include "schemedocument.h"
#include "themepalette.h"

#include <QStringList>
#include <QStringView>
#include <functional>

// The rules of each look for Blink and WebKit (::-webkit-scrollbar) and for
// Firefox (the standard properties), in one theme's colours:
//  - classic: track in Scrollbar, thumb and arrow buttons in Face with the
//    raised edge (DLight and Darkshadow outside, Highlight and Shadow
//    inside, as inset box shadows), arrows in Arrow, the corner in Face;
//    the radius rounds the thumb; hover and active colour the thumb only
//    when chosen, as the classic bars did not change under the pointer; the
//    buttons are squares as thick as their bar, the glyph in the middle;
//  - flat: no buttons, no edge, the thumb in Face on the track, rounded by
//    the radius, kept off the track's edges by the gap (a transparent border
//    that background-clip leaves out), in the hover and active colours
//    under the pointer and while dragged.
// `showHover` and `showActive` come from the first theme, so that every
// theme writes the same rules. With `themedOnly`, only the declarations
// that carry the theme's colours: what a later theme writes again.

// What stands before a pseudo-element ("::-webkit-scrollbar-thumb") to name
// it for the elements the rules are for (rulescope.h).
using PseudoSelectors = std::function<QStringList(QStringView pseudo)>;

struct LookShape {
    SchemeLook look = SchemeLook::Classic;
    int width = defaultBarWidth;
    int height = defaultBarWidth;
    int radius = 0;
    int gap = 0;
    bool showHover = false;
    bool showActive = false;
    // The sizes as Sass parameters ($width, $height, $radius, $gap) and the
    // glyphs' place as a call of the function sassGlyphFunction defines;
    // which rules there are still follows the values above.
    bool parameters = false;

    static LookShape of(const SchemeOptions &options);
};

// The Sass function that puts the glyph where the rules put it for a
// button `$size` thick, pressed one pixel further: "kolbrin-glyph".
extern const char sassGlyphFunction[];

QList<CssBlock> webkitLookRules(const LookShape &shape, const ThemePalette &colors, const PseudoSelectors &selectors,
                                bool themedOnly);
