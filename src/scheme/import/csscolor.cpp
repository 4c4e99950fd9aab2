/*
 * Turns CSS colour values into a CssColor holding a kind, a TColor and an alpha from 0 to 1. It
 * reads hash notations, the named and system keywords, transparent, and rgb, hsl and hwb in both
 * argument syntaxes. Values that only the rendered page can settle, such as var() or currentcolor,
 * come back Unresolvable, and anything else unreadable comes back as an empty CssColor.
 * colorFromText runs a text through the declaration reader, parses its single value and blends a
 * partly transparent result over a background.
 */
#include "csscolor.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace {

struct NamedColor {
    const char *name;
    std::uint32_t rgb; // 0xRRGGBB as the web writes it
};

// CSS Color 4, section 6.1.
constexpr NamedColor namedColors[] = {
    {"aliceblue", 0xF0F8FF}, {"antiquewhite", 0xFAEBD7}, {"aqua", 0x00FFFF}, {"aquamarine", 0x7FFFD4},
    {"azure", 0xF0FFFF}, {"beige", 0xF5F5DC}, {"bisque", 0xFFE4C4}, {"black", 0x000000},
    {"blanchedalmond", 0xFFEBCD}, {"blue", 0x0000FF}, {"blueviolet", 0x8A2BE2}, {"brown", 0xA52A2A},
    {"burlywood", 0xDEB887}, {"cadetblue", 0x5F9EA0}, {"chartreuse", 0x7FFF00}, {"chocolate", 0xD2691E},
    {"coral", 0xFF7F50}, {"cornflowerblue", 0x6495ED}, {"cornsilk", 0xFFF8DC}, {"crimson", 0xDC143C},
    {"cyan", 0x00FFFF}, {"darkblue", 0x00008B}, {"darkcyan", 0x008B8B}, {"darkgoldenrod", 0xB8860B},
    {"darkgray", 0xA9A9A9}, {"darkgreen", 0x006400}, {"darkgrey", 0xA9A9A9}, {"darkkhaki", 0xBDB76B},
    {"darkmagenta", 0x8B008B}, {"darkolivegreen", 0x556B2F}, {"darkorange", 0xFF8C00}, {"darkorchid", 0x9932CC},
    {"darkred", 0x8B0000}, {"darksalmon", 0xE9967A}, {"darkseagreen", 0x8FBC8F}, {"darkslateblue", 0x483D8B},
    {"darkslategray", 0x2F4F4F}, {"darkslategrey", 0x2F4F4F}, {"darkturquoise", 0x00CED1},
    {"darkviolet", 0x9400D3}, {"deeppink", 0xFF1493}, {"deepskyblue", 0x00BFFF}, {"dimgray", 0x696969},
    {"dimgrey", 0x696969}, {"dodgerblue", 0x1E90FF}, {"firebrick", 0xB22222}, {"floralwhite", 0xFFFAF0},
    {"forestgreen", 0x228B22}, {"fuchsia", 0xFF00FF}, {"gainsboro", 0xDCDCDC}, {"ghostwhite", 0xF8F8FF},
    {"gold", 0xFFD700}, {"goldenrod", 0xDAA520}, {"gray", 0x808080}, {"green", 0x008000},
    {"greenyellow", 0xADFF2F}, {"grey", 0x808080}, {"honeydew", 0xF0FFF0}, {"hotpink", 0xFF69B4},
    {"indianred", 0xCD5C5C}, {"indigo", 0x4B0082}, {"ivory", 0xFFFFF0}, {"khaki", 0xF0E68C},
    {"lavender", 0xE6E6FA}, {"lavenderblush", 0xFFF0F5}, {"lawngreen", 0x7CFC00}, {"lemonchiffon", 0xFFFACD},
    {"lightblue", 0xADD8E6}, {"lightcoral", 0xF08080}, {"lightcyan", 0xE0FFFF},
    {"lightgoldenrodyellow", 0xFAFAD2}, {"lightgray", 0xD3D3D3}, {"lightgreen", 0x90EE90},
    {"lightgrey", 0xD3D3D3}, {"lightpink", 0xFFB6C1}, {"lightsalmon", 0xFFA07A}, {"lightseagreen", 0x20B2AA},
    {"lightskyblue", 0x87CEFA}, {"lightslategray", 0x778899}, {"lightslategrey", 0x778899},
    {"lightsteelblue", 0xB0C4DE}, {"lightyellow", 0xFFFFE0}, {"lime", 0x00FF00}, {"limegreen", 0x32CD32},
    {"linen", 0xFAF0E6}, {"magenta", 0xFF00FF}, {"maroon", 0x800000}, {"mediumaquamarine", 0x66CDAA},
    {"mediumblue", 0x0000CD}, {"mediumorchid", 0xBA55D3}, {"mediumpurple", 0x9370DB},
    {"mediumseagreen", 0x3CB371}, {"mediumslateblue", 0x7B68EE}, {"mediumspringgreen", 0x00FA9A},
    {"mediumturquoise", 0x48D1CC}, {"mediumvioletred", 0xC71585}, {"midnightblue", 0x191970},
    {"mintcream", 0xF5FFFA}, {"mistyrose", 0xFFE4E1}, {"moccasin", 0xFFE4B5}, {"navajowhite", 0xFFDEAD},
    {"navy", 0x000080}, {"oldlace", 0xFDF5E6}, {"olive", 0x808000}, {"olivedrab", 0x6B8E23},
    {"orange", 0xFFA500}, {"orangered", 0xFF4500}, {"orchid", 0xDA70D6}, {"palegoldenrod", 0xEEE8AA},
    {"palegreen", 0x98FB98}, {"paleturquoise", 0xAFEEEE}, {"palevioletred", 0xDB7093},
    {"papayawhip", 0xFFEFD5}, {"peachpuff", 0xFFDAB9}, {"peru", 0xCD853F}, {"pink", 0xFFC0CB},
    {"plum", 0xDDA0DD}, {"powderblue", 0xB0E0E6}, {"purple", 0x800080}, {"rebeccapurple", 0x663399},
    {"red", 0xFF0000}, {"rosybrown", 0xBC8F8F}, {"royalblue", 0x4169E1}, {"saddlebrown", 0x8B4513},
    {"salmon", 0xFA8072}, {"sandybrown", 0xF4A460}, {"seagreen", 0x2E8B57}, {"seashell", 0xFFF5EE},
    {"sienna", 0xA0522D}, {"silver", 0xC0C0C0}, {"skyblue", 0x87CEEB}, {"slateblue", 0x6A5ACD},
    {"slategray", 0x708090}, {"slategrey", 0x708090}, {"snow", 0xFFFAFA}, {"springgreen", 0x00FF7F},
    {"steelblue", 0x4682B4}, {"tan", 0xD2B48C}, {"teal", 0x008080}, {"thistle", 0xD8BFD8},
    {"tomato", 0xFF6347}, {"turquoise", 0x40E0D0}, {"violet", 0xEE82EE}, {"wheat", 0xF5DEB3},
    {"white", 0xFFFFFF}, {"whitesmoke", 0xF5F5F5}, {"yellow", 0xFFFF00}, {"yellowgreen", 0x9ACD32},
};
// Adding or dropping a name without changing this count fails the build.
static_assert(std::size(namedColors) == 148);

// Several CSS names share one index; window, canvas and field all stand for entry 5.
struct SystemName {
    const char *name;
    int index; // of the system colour table
};

// The CSS system colours with the entry of the desktop's table each one
// stands for; the deprecated ones are those of the old desktop by name.
constexpr SystemName systemNames[] = {
    {"scrollbar", 0}, {"background", 1}, {"activecaption", 2}, {"inactivecaption", 3}, {"menu", 4},
    {"window", 5}, {"canvas", 5}, {"field", 5}, {"windowframe", 6}, {"buttonborder", 6}, {"menutext", 7},
    {"windowtext", 8}, {"canvastext", 8}, {"fieldtext", 8}, {"captiontext", 9}, {"activeborder", 10},
    {"inactiveborder", 11}, {"appworkspace", 12}, {"highlight", 13}, {"selecteditem", 13},
    {"accentcolor", 13}, {"highlighttext", 14}, {"selecteditemtext", 14}, {"accentcolortext", 14},
    {"buttonface", 15}, {"threedface", 15}, {"buttonshadow", 16}, {"threedshadow", 16}, {"graytext", 17},
    {"buttontext", 18}, {"inactivecaptiontext", 19}, {"buttonhighlight", 20}, {"threedhighlight", 20},
    {"threeddarkshadow", 21}, {"threedlightshadow", 22}, {"infotext", 23}, {"infobackground", 24},
    {"linktext", 26}, {"visitedtext", 26}, {"activetext", 26},
};

// Moves red to the low byte, as fromChannels builds a TColor: 0x112233 becomes 0x332211.
TColor direct(std::uint32_t rrggbb)
{
    return TColor(((rrggbb >> 16) & 0xFF) | (rrggbb & 0xFF00) | ((rrggbb & 0xFF) << 16));
}

// The alpha is clamped to 0..1 whatever the caller gives; the default 1 is fully opaque.
CssColor opaque(TColor color, double alpha = 1)
{
    return {CssColor::Color, color, std::clamp(alpha, 0.0, 1.0)};
}

// Clamps to 0..255, then rounds half away from zero: 127.5 gives 128, 300 gives 255 and -4 gives
// 0.
int channel(double value)
{
    return int(std::lround(std::clamp(value, 0.0, 255.0)));
}

// Red goes to bits 0 to 7, green to 8 to 15 and blue to 16 to 23.
TColor fromChannels(double r, double g, double b)
{
    return TColor(channel(r) | channel(g) << 8 | channel(b) << 16);
}

bool isHex(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Every character is checked first, so the toUInt calls below cannot fail. The short forms
// multiply each digit by 17: "f80" gives 255, 136 and 0, that is TColor 0x0088FF, and a fourth
// digit 8 gives alpha 136/255, about 0.53. Any length other than 3, 4, 6 or 8 gives an empty
// CssColor.
CssColor fromHash(const QString &digits)
{
    for (const QChar c : digits)
        if (!isHex(c))
            return {};
    const qsizetype n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8)
        return {};
    auto hex = [&digits](qsizetype at, qsizetype count) { return digits.mid(at, count).toUInt(nullptr, 16); };
    if (n <= 4) {
        const double a = n == 4 ? hex(3, 1) * 17 / 255.0 : 1.0;
        return opaque(fromChannels(hex(0, 1) * 17, hex(1, 1) * 17, hex(2, 1) * 17), a);
    }
    const double a = n == 8 ? hex(6, 2) / 255.0 : 1.0;
    return opaque(fromChannels(hex(0, 2), hex(2, 2), hex(4, 2)), a);
}

// The arguments of a colour function: three values and an optional alpha,
// either comma-separated (the legacy syntax) or blank-separated with "/"
// before the alpha.
struct ColorArguments {
    // The colour values in order; a successful split leaves exactly three.
    CssComponents values;
    std::optional<CssComponent> alpha;
    // Set when any comma appears, which changes both the splitting and the percentage rules.
    bool legacy = false;
};

// Appends to split, so the caller must pass a fresh one. In the comma syntax, "1 , 2 , 3" has five
// parts, a fourth value becomes the alpha, and a misplaced comma fails. In the space syntax,
// values are collected up to a "/", which must follow exactly three values and be followed by
// exactly one part, as in "10 20 30 / 0.5"; without a "/" there must be exactly three values.
bool splitArguments(const CssComponents &arguments, ColorArguments &split)
{
    const CssComponents parts = withoutWhitespace(arguments);
    split.legacy = std::any_of(parts.begin(), parts.end(), [](const CssComponent &c) { return c.is(CssToken::Comma); });
    if (split.legacy) {
        // a , b , c [, d]: values at even places, commas between them.
        if (parts.size() != 5 && parts.size() != 7)
            return false;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (parts[i].is(CssToken::Comma) != (i % 2 == 1))
                return false;
            if (i % 2 == 0)
                split.values.push_back(parts[i]);
        }
        if (split.values.size() == 4) {
            split.alpha = split.values.back();
            split.values.pop_back();
        }
        return true;
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].is(CssToken::Delim) && parts[i].token.text == u"/") {
            if (split.values.size() != 3 || i + 2 != parts.size())
                return false;
            split.alpha = parts[i + 1];
            return true;
        }
        split.values.push_back(parts[i]);
    }
    return split.values.size() == 3;
}

bool isNone(const CssComponent &c) { return c.isIdent(u"none"); }

// An alpha value: a number 0..1 or a percentage.
bool alphaOf(const CssComponent *component, double &alpha)
{
    // A missing alpha means fully opaque, and none gives 0, even in the comma syntax. Percentages
    // are divided by 100 and both forms are clamped, so 150% gives 1.
    alpha = 1;
    if (!component)
        return true;
    if (isNone(*component))
        return alpha = 0, true;
    if (component->is(CssToken::Number))
        return alpha = std::clamp(component->token.number, 0.0, 1.0), true;
    if (component->is(CssToken::Percentage))
        return alpha = std::clamp(component->token.number / 100.0, 0.0, 1.0), true;
    return false;
}

// A hue in degrees: a number or an angle.
bool hueOf(const CssComponent &c, double &hue)
{
    if (isNone(c))
        return hue = 0, true;
    if (c.is(CssToken::Number)) {
        hue = c.token.number;
    } else if (c.is(CssToken::Dimension)) {
        const QString unit = c.token.text.toLower();
        const double v = c.token.number;
        if (unit == u"deg")
            hue = v;
        else if (unit == u"rad")
            hue = v * 180.0 / std::numbers::pi;
        else if (unit == u"grad")
            hue = v * 0.9;
        else if (unit == u"turn")
            hue = v * 360.0;
        else
            return false;
    } else {
        return false;
    }
    // Brings the hue into 0..360: -90deg gives 270, 400 gives 40, 0.5turn gives 180 and 100grad
    // gives 90. An infinite input makes fmod return NaN, which isfinite rejects.
    hue = std::fmod(hue, 360.0);
    if (hue < 0)
        hue += 360.0;
    return std::isfinite(hue);
}

// A percentage, or in the space syntax also a plain number, as 0..100.
bool percentOf(const CssComponent &c, bool legacy, double &percent)
{
    // The comma syntax takes only percentages; the space syntax also takes none as 0 and a plain
    // number as a percentage. Both are clamped, so 120% gives 100.
    if (isNone(c) && !legacy)
        return percent = 0, true;
    if (c.is(CssToken::Percentage) || (!legacy && c.is(CssToken::Number)))
        return percent = std::clamp(c.token.number, 0.0, 100.0), true;
    return false;
}

// s and l arrive as 0..100 and the hue as 0..360. For hue 0 at 100% and 50%, red gets k = 0 and so
// 255, while green and blue get k = 8 and k = 4 and so 0.
TColor fromHsl(double h, double s, double l)
{
    s /= 100.0;
    l /= 100.0;
    auto f = [&](double n) {
        const double k = std::fmod(n + h / 30.0, 12.0);
        const double a = s * std::min(l, 1 - l);
        return (l - a * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}))) * 255.0;
    };
    return fromChannels(f(0), f(8), f(4));
}

// The name is matched in any case, and splitArguments must succeed first, which leaves exactly
// three values to index. The alpha is read the same way for every function, so rgba and hsla
// behave like rgb and hsl. Any other name returns an empty CssColor.
CssColor fromFunction(const CssComponent &function)
{
    const QString name = function.token.text.toLower();
    ColorArguments split;
    if (!splitArguments(function.children, split))
        return {};
    const CssComponents &values = split.values;
    const bool legacy = split.legacy;
    double alpha = 1;
    if (!alphaOf(split.alpha ? &*split.alpha : nullptr, alpha))
        return {};

    if (name == u"rgb" || name == u"rgba") {
        // Legacy: all numbers or all percentages; modern: any mix.
        double rgb[3];
        // In the comma syntax the first value's type decides the rest: rgb(50%, 0%, 100%) takes
        // only percentages, and 50% gives 127.5, rounded to 128, while rgb(255, 0%, 0) fails.
        // Values out of range are clamped later, so 300 gives 255.
        bool percents = values[0].is(CssToken::Percentage);
        for (int i = 0; i < 3; ++i) {
            const CssComponent &v = values[std::size_t(i)];
            if (isNone(v) && !legacy)
                rgb[i] = 0;
            else if (v.is(CssToken::Number) && !(legacy && percents))
                rgb[i] = v.token.number;
            else if (v.is(CssToken::Percentage) && (!legacy || percents))
                rgb[i] = v.token.number / 100.0 * 255.0;
            else
                return {};
        }
        return opaque(fromChannels(rgb[0], rgb[1], rgb[2]), alpha);
    }
    if (name == u"hsl" || name == u"hsla") {
        double h = 0, s = 0, l = 0;
        if (!hueOf(values[0], h) || !percentOf(values[1], legacy, s) || !percentOf(values[2], legacy, l))
            return {};
        return opaque(fromHsl(h, s, l), alpha);
    }
    if (name == u"hwb" && !legacy) {
        double h = 0, w = 0, b = 0;
        if (!hueOf(values[0], h) || !percentOf(values[1], false, w) || !percentOf(values[2], false, b))
            return {};
        w /= 100.0;
        b /= 100.0;
        // When whiteness and blackness together reach 100%, the result is a grey set by their
        // ratio: 60% and 60% give 127.5, rounded to 128.
        if (w + b >= 1) {
            const double grey = w / (w + b) * 255.0;
            return opaque(fromChannels(grey, grey, grey), alpha);
        }
        // Otherwise the pure hue at full saturation is scaled and whitened: hwb(0 20% 30%) gives
        // red 255 * 0.5 + 51 = 178.5, rounded to 179, and green and blue 51.
        const std::uint32_t pure = std::uint32_t(fromHsl(h, 100, 50));
        auto mix = [&](int shift) { return ((pure >> shift) & 0xFF) * (1 - w - b) + w * 255.0; };
        return opaque(fromChannels(mix(0), mix(8), mix(16)), alpha);
    }
    return {};
}

} // namespace

// True for functions and keywords whose colour is known only where the page is shown; function
// names are compared in lower case.
bool isRunTimeValue(const CssComponent &c)
{
    if (c.isFunction()) {
        const QString name = c.token.text.toLower();
        return name == u"var" || name == u"env" || name == u"attr" || name == u"calc" || name == u"color-mix"
            || name == u"light-dark" || name == u"min" || name == u"max" || name == u"clamp";
    }
    return c.isIdent(u"currentcolor") || c.isIdent(u"inherit") || c.isIdent(u"initial") || c.isIdent(u"unset")
        || c.isIdent(u"revert") || c.isIdent(u"revert-layer") || c.isIdent(u"auto");
}

CssColor parseCssColor(const CssComponent &c)
{
    // Run-time values are checked before the name table, so currentcolor and the like never reach
    // it.
    if (isRunTimeValue(c))
        return {CssColor::Unresolvable, 0, 1};
    if (c.is(CssToken::Hash))
        return fromHash(c.token.text);
    if (c.is(CssToken::Ident)) {
        // The table is built on the first call only, so the system colours are taken from
        // systemColor once, at that time. Names are lower-cased before the lookup, and an unknown
        // name gets QHash's default, an empty CssColor.
        static const QHash<QString, CssColor> byName = [] {
            QHash<QString, CssColor> names;
            for (const NamedColor &named : namedColors)
                names.insert(QLatin1StringView(named.name), opaque(direct(named.rgb)));
            for (const SystemName &system : systemNames)
                names.insert(QLatin1StringView(system.name), opaque(systemColor(system.index)));
            names.insert(QStringLiteral("transparent"), opaque(0, 0));
            return names;
        }();
        return byName.value(c.token.text.toLower());
    }
    if (c.isFunction())
        return fromFunction(c);
    return {};
}

CssColor parseCssColor(const CssComponents &value)
{
    const CssComponents parts = withoutWhitespace(value);
    // A value with several parts, or with none, is not one colour, but it is still reported
    // Unresolvable when any part is a run-time value, as in "var(--a) red".
    if (parts.size() != 1) {
        for (const CssComponent &part : parts)
            if (isRunTimeValue(part))
                return {CssColor::Unresolvable, 0, 1};
        return {};
    }
    return parseCssColor(parts.front());
}

TColor blendOver(TColor color, double alpha, TColor background)
{
    // A fully opaque colour is returned unchanged. Otherwise each channel is mixed by alpha: 0.25
    // of 200 over 40 gives 50 + 30 = 80, and alpha 0 gives the background.
    if (alpha >= 1)
        return color;
    const std::uint32_t top = ColorToRGB(color), bottom = ColorToRGB(background);
    auto mix = [&](int shift) {
        return alpha * ((top >> shift) & 0xFF) + (1 - alpha) * ((bottom >> shift) & 0xFF);
    };
    return fromChannels(mix(0), mix(8), mix(16));
}

std::optional<TColor> colorFromText(QStringView text, TColor background)
{
    // Read as the value of one declaration, so that the CSS reader's rules
    // for tokens, blocks and escapes hold; anything that would end the
    // value or start another declaration leaves it not one colour.
    if (text.contains(u';') || text.contains(u'{') || text.contains(u'}') || text.contains(u'!'))
        return std::nullopt;
    const CssDeclarations declarations = parseCssDeclarations(QStringLiteral("color:") + text.toString());
    if (declarations.size() != 1)
        return std::nullopt;
    const CssColor color = parseCssColor(declarations.front().value);
    // Only a resolved colour counts; Unresolvable and unreadable values give no result.
    if (color.kind != CssColor::Color)
        return std::nullopt;
    // A partly transparent colour comes back blended over background as one opaque TColor.
    return blendOver(color.color, color.alpha, background);
}
