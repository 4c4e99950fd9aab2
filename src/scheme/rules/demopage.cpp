#include "demopage.h"

#include "contrast.h"
#include "stylerules.h"

#include <QStringList>

namespace {

QString textColor(TColor background)
{
    return contrastRatio(background, clBlack) >= contrastRatio(background, clWhite) ? QStringLiteral("#000000")
                                                                                     : QStringLiteral("#FFFFFF");
}

} // namespace

QString demoStyleRules(const SchemeDocument &document)
{
    return classicStyleRules(document.colors) + QStringLiteral("\r\n") + modernStyleRules(document);
}

QString BuildDemoPage(const SchemeDocument &document)
{
    const TColorScheme &s = document.colors;
    const QString background = ColorToHtml(s.Background);
    const QString text = textColor(s.Background);

    const QStringList lines = {
        QStringLiteral("<!DOCTYPE html>"),
        QStringLiteral("<html lang=\"de\">"),
        QStringLiteral("<head>"),
        QStringLiteral("<meta charset=\"utf-8\">"),
        QStringLiteral("<title>Vorschau des Farbschemas</title>"),
        QStringLiteral("<style>"),
        demoStyleRules(document),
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
    return lines.join(QStringLiteral("\r\n"));
}

QString BuildDemoPage(const TColorScheme &scheme)
{
    return BuildDemoPage(SchemeDocument{scheme, {}});
}
