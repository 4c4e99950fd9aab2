/*
 * Builds the classic page from seven loose colours by filling a default TColorScheme, then wraps
 * classicStyleRules in fixed HTML text whose lines are joined by CR LF.
 */
#include "htmlcode.h"

#include "colorscheme.h"
#include "stylerules.h"

QString BuildHtmlCode(TColor arrow, TColor scrollbar, TColor dlight, TColor highlight,
                      TColor darkshadow, TColor shadow, TColor face)
{
    // The frame keeps the old comment around the rules, as the page has it.
    TColorScheme scheme;
    scheme.Arrow = arrow;
    scheme.Scrollbar = scrollbar;
    scheme.DLight = dlight;
    scheme.Highlight = highlight;
    scheme.Darkshadow = darkshadow;
    scheme.Shadow = shadow;
    scheme.Face = face;
    QString page;
    // Reserves the fixed page length from htmlcode.h, so the appends below fit one allocation
    // while the page keeps that length.
    page.reserve(htmlCodeLength);
    page += QStringLiteral("<html>\r\n<head>\r\n<style type=\"text/css\">\r\n<!--\r\n");
    page += classicStyleRules(scheme);
    page += QStringLiteral("\r\n// -->\r\n</style>\r\n</head>\r\n<body>\r\n</body>\r\n</html>");
    return page;
}
