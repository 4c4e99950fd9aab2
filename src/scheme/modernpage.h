#pragma once

#include "colorscheme.h"

#include <QString>

// A page in the frame of the window's page text (same head, an empty body)
// whose style sheet gives today's browsers the scheme:
//  - `scrollbar-color: <Face> <Scrollbar>` on the root for browsers that
//    cannot style the thumb through ::-webkit-scrollbar-thumb. Blink drops
//    the pseudo-elements of any element that has scrollbar-color, so the rule
//    stands inside `@supports not selector(::-webkit-scrollbar-thumb)`. The
//    bare ::-webkit-scrollbar is no use as the test: Firefox accepts that one
//    selector for compatibility without drawing anything through it.
//  - for Blink and WebKit the pseudo-elements: the track in Scrollbar, thumb
//    and arrow buttons in Face with the classic raised edge (DLight and
//    Darkshadow outside, Highlight and Shadow inside, as inset box shadows),
//    the arrows drawn in Arrow, the corner between two scrollbars in Face.
// ASCII only, lines joined by CR LF with none after the last. Background is
// not written, as in the window's page. System colours are resolved now.
QString BuildModernPage(const TColorScheme &scheme);
