#include "modernpage.h"

#include <QStringList>

namespace {

// Colour as it may stand inside a data: URL, where "#" starts the fragment.
QString urlColor(TColor color)
{
    return QStringLiteral("%23") + ColorToHtml(color).mid(1);
}

// One classic 16 x 16 arrow glyph (rows of 1, 3, 5 and 7 pixels) as an SVG
// data URL. The markup characters are percent-encoded so that the URL is
// plain ASCII that every browser takes without complaint.
QString arrowImage(TColor arrow, const char *path)
{
    return QStringLiteral("url(\"data:image/svg+xml,"
                          "%3Csvg xmlns='http://www.w3.org/2000/svg' width='16' height='16'%3E"
                          "%3Cpath fill='")
        + urlColor(arrow) + QStringLiteral("' d='") + QLatin1StringView(path)
        + QStringLiteral("'/%3E%3C/svg%3E\")");
}

// The glyph paths, pixel-exact on the 16 x 16 grid: the tip of the up arrow
// in column 7 of row 6, its base from column 4 to 10 in row 9; the others are
// its mirror image and transpositions.
constexpr const char *upArrow = "M7 6h1v1h1v1h1v1h1v1H4V9h1V8h1V7h1z";
constexpr const char *downArrow = "M4 6h7v1h-1v1h-1v1h-1v1H7V9H6V8H5V7H4z";
constexpr const char *leftArrow = "M6 7v1h1v1h1v1h1v1h1V4H9v1H8v1H7v1z";
constexpr const char *rightArrow = "M6 4v7h1v-1h1v-1h1v-1h1V7H9V6H8V5H7V4z";

} // namespace

QString BuildModernPage(const TColorScheme &s)
{
    const QString track = ColorToHtml(s.Scrollbar);
    const QString dlight = ColorToHtml(s.DLight);
    const QString highlight = ColorToHtml(s.Highlight);
    const QString darkshadow = ColorToHtml(s.Darkshadow);
    const QString shadow = ColorToHtml(s.Shadow);
    const QString face = ColorToHtml(s.Face);

    // The first shadow in the list lies on top: the dark shadow's right
    // column and bottom row cover the ends of the light's top row and left
    // column, and the inner pair likewise, as on a classic raised button.
    const QString raised = QStringLiteral("box-shadow: inset -1px -1px ") + darkshadow
        + QStringLiteral(", inset 1px 1px ") + dlight + QStringLiteral(", inset -2px -2px ") + shadow
        + QStringLiteral(", inset 2px 2px ") + highlight + QLatin1Char(';');

    const QStringList lines = {
        QStringLiteral("<html>"),
        QStringLiteral("<head>"),
        QStringLiteral("<style type=\"text/css\">"),
        QStringLiteral("<!--"),
        QStringLiteral("@supports not selector(::-webkit-scrollbar-thumb) {"),
        QStringLiteral("html {"),
        QStringLiteral("scrollbar-color: ") + face + QLatin1Char(' ') + track + QLatin1Char(';'),
        QStringLiteral("}"),
        QStringLiteral("}"),
        QStringLiteral("::-webkit-scrollbar {"),
        QStringLiteral("width: 16px;"),
        QStringLiteral("height: 16px;"),
        QStringLiteral("background-color: ") + track + QLatin1Char(';'),
        QStringLiteral("}"),
        QStringLiteral("::-webkit-scrollbar-track {"),
        QStringLiteral("background-color: ") + track + QLatin1Char(';'),
        QStringLiteral("}"),
        QStringLiteral("::-webkit-scrollbar-thumb,"),
        QStringLiteral("::-webkit-scrollbar-button {"),
        QStringLiteral("background-color: ") + face + QLatin1Char(';'),
        raised,
        QStringLiteral("}"),
        QStringLiteral("::-webkit-scrollbar-button {"),
        QStringLiteral("display: block;"),
        QStringLiteral("width: 16px;"),
        QStringLiteral("height: 16px;"),
        QStringLiteral("background-repeat: no-repeat;"),
        QStringLiteral("background-position: 0 0;"),
        QStringLiteral("}"),
        QStringLiteral("::-webkit-scrollbar-button:start:increment,"),
        QStringLiteral("::-webkit-scrollbar-button:end:decrement {"),
        QStringLiteral("display: none;"),
        QStringLiteral("}"),
        QStringLiteral("::-webkit-scrollbar-button:active {"),
        QStringLiteral("box-shadow: inset 0 0 0 1px ") + shadow + QLatin1Char(';'),
        QStringLiteral("background-position: 1px 1px;"),
        QStringLiteral("}"),
        QStringLiteral("::-webkit-scrollbar-button:vertical:decrement {"),
        QStringLiteral("background-image: ") + arrowImage(s.Arrow, upArrow) + QLatin1Char(';'),
        QStringLiteral("}"),
        QStringLiteral("::-webkit-scrollbar-button:vertical:increment {"),
        QStringLiteral("background-image: ") + arrowImage(s.Arrow, downArrow) + QLatin1Char(';'),
        QStringLiteral("}"),
        QStringLiteral("::-webkit-scrollbar-button:horizontal:decrement {"),
        QStringLiteral("background-image: ") + arrowImage(s.Arrow, leftArrow) + QLatin1Char(';'),
        QStringLiteral("}"),
        QStringLiteral("::-webkit-scrollbar-button:horizontal:increment {"),
        QStringLiteral("background-image: ") + arrowImage(s.Arrow, rightArrow) + QLatin1Char(';'),
        QStringLiteral("}"),
        QStringLiteral("::-webkit-scrollbar-corner {"),
        QStringLiteral("background-color: ") + face + QLatin1Char(';'),
        QStringLiteral("}"),
        QStringLiteral("// -->"),
        QStringLiteral("</style>"),
        QStringLiteral("</head>"),
        QStringLiteral("<body>"),
        QStringLiteral("</body>"),
        QStringLiteral("</html>"),
    };
    return lines.join(QStringLiteral("\r\n"));
}
