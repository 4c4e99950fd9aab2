#include "stylerules.h"

#include "schemevariants.h"

#include <QStringList>

namespace {

const QString lineBreak = QStringLiteral("\r\n");

QString px(int value)
{
    return value == 0 ? QStringLiteral("0") : QString::number(value) + QStringLiteral("px");
}

QString property(const char *name, const QString &value)
{
    return QLatin1StringView(name) + QStringLiteral(": ") + value + QLatin1Char(';');
}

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

// The rules for browsers without the pseudo-elements.
QStringList standardRules(const TColorScheme &s, const SchemeOptions &options)
{
    QStringList lines = {
        QStringLiteral("@supports not selector(::-webkit-scrollbar-thumb) {"),
        QStringLiteral("html {"),
        QStringLiteral("scrollbar-color: ") + ColorToHtml(s.Face) + QLatin1Char(' ') + ColorToHtml(s.Scrollbar)
            + QLatin1Char(';'),
    };
    lines << QStringLiteral("}");
    // Unlike scrollbar-color, scrollbar-width is not inherited: every
    // element that scrolls needs it.
    if (options.width < firefoxThinBelow)
        lines << QStringLiteral("* {") << QStringLiteral("scrollbar-width: thin;") << QStringLiteral("}");
    lines << QStringLiteral("}");
    return lines;
}

QStringList barRules(const TColorScheme &s, const SchemeOptions &options)
{
    const QString track = ColorToHtml(s.Scrollbar);
    return {
        QStringLiteral("::-webkit-scrollbar {"),
        property("width", px(options.width)),
        property("height", px(options.width)),
        property("background-color", track),
        QStringLiteral("}"),
        QStringLiteral("::-webkit-scrollbar-track {"),
        property("background-color", track),
        QStringLiteral("}"),
    };
}

QStringList thumbStateRule(const char *state, TColor color)
{
    return {
        QStringLiteral("::-webkit-scrollbar-thumb:") + QLatin1StringView(state) + QStringLiteral(" {"),
        property("background-color", ColorToHtml(color)),
        QStringLiteral("}"),
    };
}

} // namespace

QString classicStyleRules(const TColorScheme &s)
{
    const QStringList lines = {
        QStringLiteral("BODY {"),
        property("scrollbar-arrow-color", ColorToHtml(s.Arrow)),
        property("scrollbar-track-color", ColorToHtml(s.Scrollbar)),
        property("scrollbar-3dlight-color", ColorToHtml(s.DLight)),
        property("scrollbar-highlight-color", ColorToHtml(s.Highlight)),
        property("scrollbar-darkshadow-color", ColorToHtml(s.Darkshadow)),
        property("scrollbar-shadow-color", ColorToHtml(s.Shadow)),
        property("scrollbar-face-color", ColorToHtml(s.Face)),
        QStringLiteral("}"),
    };
    return lines.join(lineBreak);
}

QString classicLookRules(const TColorScheme &s, const SchemeOptions &options)
{
    const QString face = ColorToHtml(s.Face);
    const QString shadow = ColorToHtml(s.Shadow);

    // The first shadow in the list lies on top: the dark shadow's right
    // column and bottom row cover the ends of the light's top row and left
    // column, and the inner pair likewise, as on a classic raised button.
    const QString raised = QStringLiteral("box-shadow: inset -1px -1px ") + ColorToHtml(s.Darkshadow)
        + QStringLiteral(", inset 1px 1px ") + ColorToHtml(s.DLight) + QStringLiteral(", inset -2px -2px ") + shadow
        + QStringLiteral(", inset 2px 2px ") + ColorToHtml(s.Highlight) + QLatin1Char(';');

    // The 16-pixel glyph sits in the middle of a wider or narrower button,
    // on whole pixels so that it stays sharp.
    const int glyphOffset = (options.width - 16) / 2;
    const QString glyphAt = px(glyphOffset) + QLatin1Char(' ') + px(glyphOffset);
    const QString pressedAt = px(glyphOffset + 1) + QLatin1Char(' ') + px(glyphOffset + 1);

    QStringList lines = standardRules(s, options) + barRules(s, options);
    lines << QStringLiteral("::-webkit-scrollbar-thumb,") << QStringLiteral("::-webkit-scrollbar-button {")
          << property("background-color", face) << raised << QStringLiteral("}");
    if (options.radius > 0)
        lines << QStringLiteral("::-webkit-scrollbar-thumb {") << property("border-radius", px(options.radius))
              << QStringLiteral("}");
    if (options.thumbShowsHover())
        lines << thumbStateRule("hover", options.hover.color);
    if (options.thumbShowsActive())
        lines << thumbStateRule("active", options.active.color);
    lines << QStringLiteral("::-webkit-scrollbar-button {") << QStringLiteral("display: block;")
          << property("width", px(options.width)) << property("height", px(options.width))
          << QStringLiteral("background-repeat: no-repeat;") << property("background-position", glyphAt)
          << QStringLiteral("}");
    lines << QStringLiteral("::-webkit-scrollbar-button:start:increment,")
          << QStringLiteral("::-webkit-scrollbar-button:end:decrement {") << QStringLiteral("display: none;")
          << QStringLiteral("}");
    lines << QStringLiteral("::-webkit-scrollbar-button:active {")
          << QStringLiteral("box-shadow: inset 0 0 0 1px ") + shadow + QLatin1Char(';')
          << property("background-position", pressedAt) << QStringLiteral("}");
    const struct {
        const char *selector;
        const char *path;
    } buttons[] = {
        {"::-webkit-scrollbar-button:vertical:decrement {", upArrow},
        {"::-webkit-scrollbar-button:vertical:increment {", downArrow},
        {"::-webkit-scrollbar-button:horizontal:decrement {", leftArrow},
        {"::-webkit-scrollbar-button:horizontal:increment {", rightArrow},
    };
    for (const auto &button : buttons)
        lines << QLatin1StringView(button.selector) << property("background-image", arrowImage(s.Arrow, button.path))
              << QStringLiteral("}");
    lines << QStringLiteral("::-webkit-scrollbar-corner {") << property("background-color", face)
          << QStringLiteral("}");
    return lines.join(lineBreak);
}

QString flatLookRules(const TColorScheme &s, const SchemeOptions &options)
{
    QStringList lines = standardRules(s, options) + barRules(s, options);
    lines << QStringLiteral("::-webkit-scrollbar-thumb {") << property("background-color", ColorToHtml(s.Face));
    if (options.radius > 0)
        lines << property("border-radius", px(options.radius));
    if (options.gap > 0)
        lines << QStringLiteral("border: ") + px(options.gap) + QStringLiteral(" solid transparent;")
              << QStringLiteral("background-clip: padding-box;");
    lines << QStringLiteral("}");
    lines << thumbStateRule("hover", hoverColor(options.hover, s))
          << thumbStateRule("active", activeColor(options.active, s));
    lines << QStringLiteral("::-webkit-scrollbar-button {") << QStringLiteral("display: none;")
          << QStringLiteral("}");
    lines << QStringLiteral("::-webkit-scrollbar-corner {") << property("background-color", ColorToHtml(s.Scrollbar))
          << QStringLiteral("}");
    return lines.join(lineBreak);
}

QString modernStyleRules(const SchemeDocument &document)
{
    const auto lookRules = [&](const TColorScheme &colors, const SchemeOptions &options) {
        return document.options.look == SchemeLook::Flat ? flatLookRules(colors, options)
                                                         : classicLookRules(colors, options);
    };
    QString rules = lookRules(document.colors, document.options);
    if (const std::optional<SchemeDocument> dark = darkDocument(document)) {
        rules += lineBreak + QStringLiteral("@media (prefers-color-scheme: dark) {") + lineBreak
            + lookRules(dark->colors, dark->options) + lineBreak + QStringLiteral("}");
    }
    return rules;
}
