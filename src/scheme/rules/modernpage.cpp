/*
 * Wraps modernStyleRules, indented six spaces, in fixed HTML5 text with LF lines and a final
 * newline. The TColorScheme overload builds a document and forwards to it.
 */
#include "modernpage.h"

#include "cssblocks.h"
#include "stylerules.h"

QString BuildModernPage(const SchemeDocument &document)
{
    return QStringLiteral("<!doctype html>\n"
                          "<html lang=\"de\">\n"
                          "  <head>\n"
                          "    <meta charset=\"utf-8\" />\n"
                          "    <title>Bildlaufleisten f&uuml;r heutige Browser</title>\n"
                          "    <style>\n")
        + modernStyleRules(document, 6)
        + QStringLiteral("    </style>\n"
                         "  </head>\n"
                         "  <body></body>\n"
                         "</html>\n");
}

QString BuildModernPage(const TColorScheme &scheme)
{
    // The empty braces value-initialise the options, so every option takes its default.
    return BuildModernPage(SchemeDocument{scheme, {}});
}
