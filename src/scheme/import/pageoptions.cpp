#include "pageoptions.h"

#include "csscolor.h"
#include "pagecolours.h"
#include "selectorlist.h"

#include <cmath>
#include <optional>

namespace PageImportPrivate {

namespace {

// A length in px, or a bare 0, as whole pixels; *ok only from 0 to 1000 px.
int pixelsOf(const CssComponents &value, bool *ok)
{
    const CssComponents parts = withoutWhitespace(value);
    *ok = false;
    if (parts.empty())
        return 0;
    const CssComponent &first = parts.front();
    if ((first.is(CssToken::Dimension) && first.token.text.compare(u"px", Qt::CaseInsensitive) == 0)
        || (first.is(CssToken::Number) && first.token.number == 0)) {
        *ok = first.token.number >= 0 && first.token.number <= 1000;
        return int(std::lround(first.token.number));
    }
    return 0;
}

// The value is this one keyword.
bool isIdent(const CssComponents &value, QStringView keyword)
{
    const CssComponents parts = withoutWhitespace(value);
    return parts.size() == 1 && parts.front().isIdent(keyword);
}

// The width of a `border: 2px solid transparent`, in any order of its three
// parts: the gap that a thumb's background left inside its border leaves.
std::optional<int> transparentBorderWidth(const CssComponents &value)
{
    std::optional<int> width;
    bool transparent = false;
    for (const CssComponent &part : withoutWhitespace(value)) {
        bool ok = false;
        if (part.isIdent(u"transparent"))
            transparent = true;
        else if (part.isIdent(u"solid"))
            continue;
        else if (const int px = pixelsOf({part}, &ok); ok && !width)
            width = px;
        else
            return std::nullopt;
    }
    return transparent ? width : std::nullopt;
}

// scrollbar-gutter: auto, stable, stable both-edges (in either order).
std::optional<ScrollbarGutter> gutterOf(const CssComponents &value)
{
    const CssComponents parts = withoutWhitespace(value);
    if (parts.size() == 1 && parts.front().isIdent(u"auto"))
        return ScrollbarGutter::Auto;
    if (parts.size() == 1 && parts.front().isIdent(u"stable"))
        return ScrollbarGutter::Stable;
    if (parts.size() == 2
        && ((parts[0].isIdent(u"stable") && parts[1].isIdent(u"both-edges"))
            || (parts[0].isIdent(u"both-edges") && parts[1].isIdent(u"stable"))))
        return ScrollbarGutter::BothEdges;
    return std::nullopt;
}

// P of a value that is var(--P-NAME) alone, as the rules with custom
// properties write a colour; empty for any other.
QString prefixOf(const Candidate &candidate, QLatin1StringView name)
{
    if (!candidate.set || candidate.unresolvable || !candidate.written)
        return {};
    const CssComponents parts = withoutWhitespace(*candidate.written);
    if (parts.size() != 1 || !parts.front().isFunction()
        || parts.front().token.text.compare(u"var", Qt::CaseInsensitive) != 0)
        return {};
    const CssComponents arguments = withoutWhitespace(parts.front().children);
    if (arguments.size() != 1 || !arguments.front().is(CssToken::Ident))
        return {};
    const QString property = arguments.front().token.text;
    const QString end = u'-' + name;
    if (!property.startsWith(u"--") || !property.endsWith(end) || property.size() <= 2 + end.size())
        return {};
    return property.mid(2, property.size() - 2 - end.size());
}

} // namespace

void readPageOptions(const Slots &table, PageImport &page)
{
    auto colourIn = [&](Slot slot) -> std::optional<TColor> {
        if (!table[slot].usable())
            return std::nullopt;
        const Found found = backgroundColourOf(*table[slot].usable());
        if (found.kind != Found::Color)
            return std::nullopt;
        return blendOver(found.color, found.alpha, page.scheme.Background);
    };
    page.thumbHover = colourIn(HoverBackground);
    page.thumbActive = colourIn(ActiveBackground);
    bool ok = false;
    if (table[Width].usable())
        if (const int px = pixelsOf(*table[Width].usable(), &ok); ok)
            page.width = px;
    if (table[Radius].usable())
        if (const int px = pixelsOf(*table[Radius].usable(), &ok); ok)
            page.radius = px;
    if (table[ButtonDisplay].usable())
        page.look = isIdent(*table[ButtonDisplay].usable(), u"none") ? SchemeLook::Flat : SchemeLook::Classic;
    if (table[ThumbBorder].usable() && table[ThumbClip].usable() && isIdent(*table[ThumbClip].usable(), u"padding-box"))
        page.gap = transparentBorderWidth(*table[ThumbBorder].usable());
    if (table[Height].usable())
        if (const int px = pixelsOf(*table[Height].usable(), &ok); ok)
            page.height = px;
    if (table[Gutter].usable())
        page.gutter = gutterOf(*table[Gutter].usable());
    // The thumb's and the track's colours from properties of one prefix.
    const QString thumb = prefixOf(table[ThumbBackground], QLatin1StringView("thumb"));
    if (!thumb.isEmpty() && thumb == prefixOf(table[ScrollbarBackground], QLatin1StringView("track"))
        && customPropertyPrefixFault(thumb).isEmpty())
        page.vars = thumb;
}

} // namespace PageImportPrivate
