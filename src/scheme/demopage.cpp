/*
 * Builds one HTML preview of a scheme. It takes the style rules out of the classic and modern
 * generators' pages and puts both in a single style element, followed by its own rules for the
 * body, a scrolling box and a tall page section, so that the browser draws a box's scrollbars and
 * the page's scrollbar too. The body text is black or white, whichever contrasts more with
 * Background. All lines are joined with CRLF.
 */
#include "demopage.h"

#include "contrast.h"
#include "htmlcode.h"
#include "modernpage.h"

#include <QStringList>

namespace {

// The rules of a generated page: what stands between "<!--" and "// -->"
// in its style element. Both generators keep that frame, and the demo page's
// test compares the whole text, so a change to the frame shows there.
QString styleRules(const QString &page)
{
    // Both markers must match the generators' text exactly, CRLF included. If `open` is missing,
    // indexOf gives -1 and `from` becomes -1 + 6 = 5, below open.size(), which the assertion
    // catches.
    const QString open = QStringLiteral("<!--\r\n");
    const QString close = QStringLiteral("\r\n// -->");
    const qsizetype from = page.indexOf(open) + open.size();
    const qsizetype to = page.indexOf(close, from);
    // Q_ASSERT checks only in debug builds.
    Q_ASSERT(from >= open.size() && to >= from);
    return page.mid(from, to - from);
}

QString textColor(TColor background)
{
    // Ties pick black; on a white Background, black's 21:1 beats white's 1:1.
    return contrastRatio(background, clBlack) >= contrastRatio(background, clWhite) ? QStringLiteral("#000000")
                                                                                     : QStringLiteral("#FFFFFF");
}

} // namespace

QString BuildDemoPage(const TColorScheme &s)
{
    // The arguments follow BuildHtmlCode's parameter order.
    const QString classic =
        styleRules(BuildHtmlCode(s.Arrow, s.Scrollbar, s.DLight, s.Highlight, s.Darkshadow, s.Shadow, s.Face));
    const QString modern = styleRules(BuildModernPage(s));
    const QString background = ColorToHtml(s.Background);
    const QString text = textColor(s.Background);

    // The classic rules come first, then the modern ones, then the page's own. .inhalt (960 by 600
    // px) is larger than .kasten (320 by 200 px), so the box scrolls both ways, and .seite's 2000
    // px height gives the page its own scrollbar.
    const QStringList lines = {
        QStringLiteral("<!DOCTYPE html>"),
        QStringLiteral("<html lang=\"de\">"),
        QStringLiteral("<head>"),
        QStringLiteral("<meta charset=\"utf-8\">"),
        QStringLiteral("<title>Vorschau des Farbschemas</title>"),
        QStringLiteral("<style>"),
        classic,
        modern,
        QStringLiteral("body {"),
        QStringLiteral("margin: 16px;"),
        QStringLiteral("font-family: sans-serif;"),
        QStringLiteral("background-color: ") + background + QLatin1Char(';'),
        QStringLiteral("color: ") + text + QLatin1Char(';'),
        QStringLiteral("}"),
        QStringLiteral(".kasten {"),
        QStringLiteral("width: 320px;"),
        QStringLiteral("height: 200px;"),
        QStringLiteral("overflow: scroll;"),
        QStringLiteral("border: 1px solid ") + text + QLatin1Char(';'),
        QStringLiteral("background-color: ") + background + QLatin1Char(';'),
        QStringLiteral("}"),
        QStringLiteral(".inhalt {"),
        QStringLiteral("width: 960px;"),
        QStringLiteral("height: 600px;"),
        QStringLiteral("}"),
        QStringLiteral(".seite {"),
        QStringLiteral("height: 2000px;"),
        QStringLiteral("}"),
        QStringLiteral("</style>"),
        QStringLiteral("</head>"),
        QStringLiteral("<body>"),
        QStringLiteral("<h1>Vorschau des Farbschemas</h1>"),
        QStringLiteral("<p>So zeichnet dieser Browser die Bildlaufleisten in den Farben des Schemas: "
                       "rechts die Leiste der Seite, im Kasten darunter eine senkrechte und eine "
                       "waagerechte.</p>"),
        QStringLiteral("<div class=\"kasten\">"),
        QStringLiteral("<div class=\"inhalt\">"),
        QStringLiteral("<p>Dieser Inhalt ist breiter und h&ouml;her als sein Kasten. Ziehen Sie die "
                       "Schieber oder klicken Sie auf die Pfeile, um ihn zu verschieben.</p>"),
        QStringLiteral("</div>"),
        QStringLiteral("</div>"),
        QStringLiteral("<div class=\"seite\">"),
        QStringLiteral("<p>Die Seite ist h&ouml;her als das Fenster, darum hat auch sie eine "
                       "Bildlaufleiste. Heutige Browser verwenden die Regeln f&uuml;r "
                       "<code>::-webkit-scrollbar</code> oder <code>scrollbar-color</code>; die "
                       "Eigenschaften <code>scrollbar-*-color</code> kannte nur der Internet Explorer.</p>"),
        QStringLiteral("</div>"),
        QStringLiteral("</body>"),
        QStringLiteral("</html>"),
    };
    // CRLF, the same line break the generators' frame uses.
    return lines.join(QStringLiteral("\r\n"));
}
