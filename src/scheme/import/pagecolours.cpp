/*
 * Turns the CSS values of a page's scrollbar rules into Found colours, each keeping its text as
 * written for the report. colourOf is the base that the others reuse. legacyColourOf also accepts
 * bare hexadecimal digits, backgroundColourOf and scrollbarColours pick colours out of multi-part
 * values, bevelOf reads inset box-shadows into four bevel edges, and arrowOf looks for a fill
 * attribute inside an SVG data URL. fromCss maps the reader's result into Found, so that a var()
 * the page cannot resolve stays distinct from no colour at all.
 */
#include "pagecolours.h"

#include "csscolor.h"

#include <QByteArray>
#include <QList>

#include <algorithm>
#include <utility>

namespace PageImportPrivate {

namespace {

bool isAsciiHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Any other kind, Invalid for one, becomes None with alpha 1; the text is kept in every case.
Found fromCss(const CssColor &color, const QString &text)
{
    if (color.kind == CssColor::Color)
        return {Found::Color, color.color, color.alpha, text};
    if (color.kind == CssColor::Unresolvable)
        return {Found::Unresolvable, 0, 1, text};
    return {Found::None, 0, 1, text};
}

} // namespace

Found colourOf(const CssComponents &value)
{
    return fromCss(parseCssColor(value), cssText(value));
}

Found legacyColourOf(const CssComponents &value, bool quirks)
{
    Found found = colourOf(value);
    const CssComponents parts = withoutWhitespace(value);
    // A standard colour, or more than one token, never reaches the hashless check; only a lone
    // non-colour token such as the ident D8D8D8 goes on.
    if (found.kind != Found::None || parts.size() != 1)
        return found;
    const CssToken &token = parts.front().token;
    QString digits;
    // Example: 00ff00 reads as a dimension with written "00" and unit "ff00", which join back to
    // "00ff00".
    if (token.type == CssToken::Ident)
        digits = token.text;
    else if (token.type == CssToken::Number)
        digits = token.written;
    else if (token.type == CssToken::Dimension)
        digits = token.written + token.text;
    else
        return found;
    if (digits.size() != 3 && digits.size() != 6)
        return found;
    for (const QChar c : std::as_const(digits))
        if (!isAsciiHexDigit(c))
            return found;
    // Outside quirks mode the kind stays as it was, but hashless and the digits let importBytes
    // explain why the colour was dropped.
    found.text = digits;
    found.hashless = true;
    if (quirks) {
        // Prefixing "#" hands the digits to the CSS reader's own colour parsing; the text is then
        // reset to the digits as written.
        const CssDeclarations hashed = parseCssDeclarations(QStringLiteral("color:#") + digits);
        found = colourOf(hashed.front().value);
        found.text = digits;
        found.hashless = true;
    }
    return found;
}

Found backgroundColourOf(const CssComponents &value)
{
    Found unresolvable;
    for (const CssComponent &part : withoutWhitespace(value)) {
        const CssColor color = parseCssColor(part);
        if (color.kind == CssColor::Color)
            return fromCss(color, cssText(part));
        // A real colour anywhere wins; otherwise the first unresolvable part is returned, else
        // None.
        if (color.kind == CssColor::Unresolvable && unresolvable.kind == Found::None)
            unresolvable = fromCss(color, cssText(part));
    }
    return unresolvable;
}

std::pair<Found, Found> scrollbarColours(const CssComponents &value)
{
    const CssComponents parts = withoutWhitespace(value);
    // "auto" or any other single value gives two None results, except that a whole unresolvable
    // value marks both thumb and track.
    if (parts.size() == 2)
        return {fromCss(parseCssColor(parts[0]), cssText(parts[0])), fromCss(parseCssColor(parts[1]), cssText(parts[1]))};
    const Found whole = colourOf(value);
    if (whole.kind == Found::Unresolvable)
        return {whole, whole};
    return {};
}

Bevel bevelOf(const CssComponents &value)
{
    struct Edge {
        double offset;
        Found colour;
    };
    QList<Edge> light, dark;
    CssComponents one;
    // One shadow counts only with inset, at least two px lengths (a bare 0 counts too) and a
    // colour; if several parts parse as colours, the last one wins.
    auto finish = [&] {
        const CssComponents parts = withoutWhitespace(one);
        one.clear();
        bool inset = false;
        QList<double> lengths;
        Found colour;
        for (const CssComponent &part : parts) {
            if (part.isIdent(u"inset"))
                inset = true;
            else if (part.is(CssToken::Dimension) && part.token.text.compare(u"px", Qt::CaseInsensitive) == 0)
                lengths << part.token.number;
            else if (part.is(CssToken::Number) && part.token.number == 0)
                lengths << 0;
            else if (const CssColor c = parseCssColor(part); c.kind != CssColor::Invalid)
                colour = fromCss(c, cssText(part));
        }
        if (!inset || lengths.size() < 2 || colour.kind == Found::None)
            return;
        // Both offsets positive lie towards the top left; both negative towards the bottom right;
        // mixed signs are dropped.
        if (lengths[0] > 0 && lengths[1] > 0)
            light << Edge{lengths[0], colour};
        else if (lengths[0] < 0 && lengths[1] < 0)
            dark << Edge{-lengths[0], colour};
    };
    for (const CssComponent &c : value) {
        if (c.is(CssToken::Comma))
            finish();
        else
            one.push_back(c);
    }
    finish();
    // The smallest offset is nearest the edge, and stable_sort keeps source order for ties.
    // Example: inset 1px 1px #fff, inset 2px 2px #ddd gives dlight #fff and highlight #ddd.
    auto byOffset = [](const Edge &a, const Edge &b) { return a.offset < b.offset; };
    std::stable_sort(light.begin(), light.end(), byOffset);
    std::stable_sort(dark.begin(), dark.end(), byOffset);
    Bevel bevel;
    if (!light.isEmpty())
        bevel.dlight = light[0].colour;
    if (light.size() > 1)
        bevel.highlight = light[1].colour;
    if (!dark.isEmpty())
        bevel.darkshadow = dark[0].colour;
    if (dark.size() > 1)
        bevel.shadow = dark[1].colour;
    return bevel;
}

Found arrowOf(const CssComponents &value)
{
    for (const CssComponent &part : withoutWhitespace(value)) {
        QString url;
        if (part.is(CssToken::Url))
            url = part.token.text;
        else if (part.isFunction() && part.token.text.compare(u"url", Qt::CaseInsensitive) == 0)
            for (const CssComponent &argument : part.children)
                if (argument.is(CssToken::String))
                    url = argument.token.text;
        const qsizetype comma = url.indexOf(u',');
        if (!url.startsWith(u"data:image/svg+xml", Qt::CaseInsensitive) || comma < 0)
            continue;
        const QByteArray data = url.mid(comma + 1).toUtf8();
        // The header before the comma decides between base64 and percent decoding of the data.
        const QString svg = url.left(comma).contains(u";base64", Qt::CaseInsensitive)
            ? QString::fromUtf8(QByteArray::fromBase64(data))
            : QString::fromUtf8(QByteArray::fromPercentEncoding(data));
        // The glyph's own attribute, read as the style declaration it may
        // also be written as: fill='#000000'.
        const qsizetype fill = svg.indexOf(u"fill=");
        // Only the first "fill=" is read, and it must be followed by a quote; an unquoted fill
        // skips this URL.
        if (fill < 0 || fill + 5 >= svg.size())
            continue;
        const QChar quote = svg.at(fill + 5);
        if (quote != u'\'' && quote != u'"')
            continue;
        const qsizetype end = svg.indexOf(quote, fill + 6);
        if (end < 0)
            continue;
        const QString colour = svg.mid(fill + 6, end - fill - 6);
        const CssDeclarations parsed = parseCssDeclarations(QStringLiteral("fill:") + colour);
        // The first fill that parses as a declaration ends the search, even where colourOf finds
        // no colour in it.
        if (!parsed.empty())
            return colourOf(parsed.front().value);
    }
    return {};
}

} // namespace PageImportPrivate
