/*
 * Builds the scheme's preview: demoStyleRules gives the classic scrollbar rule for body and then
 * modernStyleRules. BuildDemoPage writes a whole HTML page around those rules and its own layout
 * rules, all in one style element. ownpage.cpp uses the same demoStyleRules, so the preview and
 * the copy of an author's page get the same rules. The page's text and border colour come from the
 * scheme's background through contrastRatio.
 */
#include "demopage.h"

#include "contrast.h"
#include "cssblocks.h"
#include "stylerules.h"
#include "themepalette.h"

#include <QStringList>

namespace {

QString textColor(TColor background)
{
    // Black wins ties: it is taken wherever its contrast is at least that of white. A white
    // background gets #000.
    return contrastRatio(background, clBlack) >= contrastRatio(background, clWhite) ? QStringLiteral("#000")
                                                                                     : QStringLiteral("#fff");
}

StyleDeclaration declaration(const char *name, const QString &value)
{
    // The names are literals, read as Latin-1.
    return cssDeclaration(QLatin1StringView(name), value);
}

// The classic page's seven properties, which only Internet Explorer knew,
// in the form of the other rules.
CssBlock classicBody(const TColorScheme &s)
{
    // Seven of the eight old properties: scrollbar-base-color is not written.
    return cssRule({QStringLiteral("body")}, {
                                                 declaration("scrollbar-arrow-color", cssColor(s.Arrow)),
                                                 declaration("scrollbar-track-color", cssColor(s.Scrollbar)),
                                                 declaration("scrollbar-3dlight-color", cssColor(s.DLight)),
                                                 declaration("scrollbar-highlight-color", cssColor(s.Highlight)),
                                                 declaration("scrollbar-darkshadow-color", cssColor(s.Darkshadow)),
                                                 declaration("scrollbar-shadow-color", cssColor(s.Shadow)),
                                                 declaration("scrollbar-face-color", cssColor(s.Face)),
                                             });
}

// The page's own rules: its text, the scroll box and what makes both scroll.
// The body is named by a class, as the classic properties have body.
QString pageRules(const TColorScheme &s, int indent)
{
    // The body and the box share the scheme's background, and the text colour is also used for the
    // box's border, so both stand out from it.
    const QString background = cssColor(s.Background);
    const QString text = textColor(s.Background);
    // The layout rules of the preview page only; demoStyleRules does not include them.
    return formatCss({
        cssRule({QStringLiteral(".vorschau")}, {declaration("margin", QStringLiteral("16px")),
                                           declaration("font-family", QStringLiteral("sans-serif")),
                                           declaration("background-color", background), declaration("color", text)}),
        cssRule({QStringLiteral(".kasten")},
                {declaration("width", QStringLiteral("320px")), declaration("height", QStringLiteral("200px")),
                 declaration("overflow", QStringLiteral("scroll")),
                 declaration("border", QStringLiteral("1px solid ") + text),
                 declaration("background-color", background)}),
        cssRule({QStringLiteral(".inhalt")},
                {declaration("width", QStringLiteral("960px")), declaration("height", QStringLiteral("600px"))}),
        cssRule({QStringLiteral(".seite")}, {declaration("height", QStringLiteral("2000px"))}),
    }, indent);
}

} // namespace

QString demoStyleRules(const SchemeDocument &document, int indent)
{
    // formatCss ends with a newline, so the added '\n' leaves one empty line between the body rule
    // and the modern rules.
    return formatCss({classicBody(document.colors)}, indent) + u'\n' + modernStyleRules(document, indent);
}

QString BuildDemoPage(const SchemeDocument &document)
{
    // Indent 6: the style element stands at column 4, and its rules go two columns further in. The
    // demo rules and the page rules are joined by an empty line.
    return QStringLiteral("<!doctype html>\n"
                          "<html lang=\"de\">\n"
                          "  <head>\n"
                          "    <meta charset=\"utf-8\" />\n"
                          "    <title>Vorschau des Farbschemas</title>\n"
                          "    <style>\n")
        + demoStyleRules(document, 6) + u'\n' + pageRules(document.colors, 6)
        + QStringLiteral(
            "    </style>\n"
            "  </head>\n"
            "  <body class=\"vorschau\">\n"
            "    <h1>Vorschau des Farbschemas</h1>\n"
            "    <p>\n"
            "      So zeichnet dieser Browser die Bildlaufleisten in den Farben des Schemas:\n"
            "      rechts die Leiste der Seite, im Kasten darunter eine senkrechte und eine\n"
            "      waagerechte.\n"
            "    </p>\n"
            "    <div class=\"kasten\">\n"
            "      <div class=\"inhalt\">\n"
            "        <p>\n"
            "          Dieser Inhalt ist breiter und h&ouml;her als sein Kasten. Ziehen Sie\n"
            "          die Schieber oder klicken Sie auf die Pfeile, um ihn zu verschieben.\n"
            "        </p>\n"
            "      </div>\n"
            "    </div>\n"
            "    <div class=\"seite\">\n"
            "      <p>\n"
            "        Die Seite ist h&ouml;her als das Fenster, darum hat auch sie eine\n"
            "        Bildlaufleiste. Heutige Browser verwenden die Regeln f&uuml;r\n"
            "        <code>::-webkit-scrollbar</code> oder <code>scrollbar-color</code>; die\n"
            "        Eigenschaften <code>scrollbar-*-color</code> kannte nur der Internet\n"
            "        Explorer.\n"
            "      </p>\n"
            "    </div>\n"
            "  </body>\n"
            "</html>\n");
}

QString BuildDemoPage(const TColorScheme &scheme)
{
    // The scheme alone; the document's other members are value-initialized.
    return BuildDemoPage(SchemeDocument{scheme, {}});
}
