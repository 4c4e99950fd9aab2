#pragma once

#include "pagecascade.h"
#include "pageimport.h"

namespace PageImportPrivate {

// The options for today's browsers where the light cascade's winners give
// them: the thumb's hover and active colours (laid over page.scheme's
// Background), the bar's width and height, the thumb's radius, the look
// the buttons show, the flat look's gap, the gutter and the prefix of the
// custom properties the colours come from. What the page does not say
// stays unset.
void readPageOptions(const Slots &table, PageImport &page);

} // namespace PageImportPrivate
