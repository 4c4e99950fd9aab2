/*
 * Turns a scheme document into design-token JSON text with colour groups, size tokens in pixels
 * and an extension object that keeps the options the tokens cannot express. There is one colour
 * group for the scheme and, when darkDocument yields one, another for its dark variant.
 * colorTokens fills a group and, through the pointer it is handed, collects each colour whose hex
 * form does not parse back to the same value. tokensForm adds those as systemColors or
 * darkSystemColors only when there are any.
 */
#include "tokensform.h"

#include "schemevariants.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString key(const char *name)
{
    return QString::fromLatin1(name);
}

QString hex(TColor color)
{
    return ColorToHtml(color).toLower();
}

// Whether the hex form reads back as the colour itself: a direct colour.
bool plainColor(TColor color)
{
    // Parses the HTML form back, and the colour counts as plain only when parsing succeeds and
    // gives the identical value, so any colour that ColorToHtml resolves to a different number
    // goes to the system list.
    TColor back = 0;
    return parseHtmlColor(ColorToHtml(color), &back) && back == color;
}

QJsonObject token(const char *type, const QString &value)
{
    return {{QStringLiteral("$type"), key(type)}, {QStringLiteral("$value"), value}};
}

QString px(int value)
{
    return QString::number(value) + QStringLiteral("px");
}

// The ten colour tokens of a scheme, and the numbers of those the hex does
// not give back.
QJsonObject colorTokens(const TColorScheme &colors, const SchemeOptions &options, QJsonObject *system)
{
    QJsonObject group;
    const auto add = [&](const char *name, TColor color) {
        // Every colour gets a lowercase hex token, even one that is not plain; the number that
        // import needs goes to `system` under the same token name, so the two lists line up by
        // key.
        group.insert(key(name), token("color", hex(color)));
        if (!plainColor(color))
            system->insert(key(name), color);
    };
    // tokenColorNames and allColorRoles are indexed together, so both must keep the same role
    // order; hover and active follow as the ninth and tenth tokens.
    for (int i = 0; i < colorRoleCount; ++i)
        add(tokenColorNames[i], colors[allColorRoles[i]]);
    add("hover", hoverColor(options.hover, colors));
    add("active", activeColor(options.active, colors));
    return group;
}

QString choiceWord(const ColorChoice &choice)
{
    return choice.automatic ? QStringLiteral("auto") : QStringLiteral("chosen");
}

} // namespace

QString tokensForm(const SchemeDocument &document)
{
    const SchemeOptions &o = document.options;
    QJsonObject system;
    // The height token comes from o.horizontalHeight(), so 16 gives "16px", while the extension
    // only records whether o.height was chosen.
    QJsonObject scrollbar{
        {QStringLiteral("color"), colorTokens(document.colors, o, &system)},
        {QStringLiteral("size"),
         QJsonObject{{QStringLiteral("width"), token("dimension", px(o.width))},
                     {QStringLiteral("height"), token("dimension", px(o.horizontalHeight()))},
                     {QStringLiteral("radius"), token("dimension", px(o.radius))},
                     {QStringLiteral("gap"), token("dimension", px(o.gap))}}},
    };
    QJsonObject extension{
        {QStringLiteral("look"), QString(lookName(o.look))},
        {QStringLiteral("hover"), choiceWord(o.hover)},
        {QStringLiteral("active"), choiceWord(o.active)},
        {QStringLiteral("height"), o.height ? QStringLiteral("chosen") : QStringLiteral("auto")},
        {QStringLiteral("dark"), QString(darkKindName(o.dark.kind))},
        {QStringLiteral("scope"), o.scope},
        {QStringLiteral("darkSwitch"), QString(darkSwitchName(o.darkSwitch))},
        {QStringLiteral("darkSelector"), o.darkSelector},
        {QStringLiteral("lightSelector"), o.lightSelector},
        {QStringLiteral("vars"), o.vars},
        {QStringLiteral("moreContrast"), QString(moreContrastName(o.moreContrast))},
        {QStringLiteral("gutter"), QString(gutterName(o.gutter))},
    };
    if (o.dark.kind == DarkVariant::FromFile)
        extension.insert(QStringLiteral("darkFile"), o.dark.fileName);
    // The dark group carries colours only, and its hover and active colours come from the dark
    // document's own options.
    if (const std::optional<SchemeDocument> dark = darkDocument(document)) {
        QJsonObject darkSystem;
        scrollbar.insert(QStringLiteral("dark"),
                         QJsonObject{{QStringLiteral("color"), colorTokens(dark->colors, dark->options, &darkSystem)}});
        if (!darkSystem.isEmpty())
            extension.insert(QStringLiteral("darkSystemColors"), darkSystem);
    }
    if (!system.isEmpty())
        extension.insert(QStringLiteral("systemColors"), system);
    // QJsonObject keeps its keys sorted, so the output order does not follow the order written
    // here.
    const QJsonObject root{
        {QStringLiteral("$description"), QStringLiteral("Farbschema der Bildlaufleisten aus MyKolbrin")},
        {QStringLiteral("$extensions"), QJsonObject{{tokensExtensionKey, extension}}},
        {QStringLiteral("scrollbar"), scrollbar},
    };
    return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented));
}
