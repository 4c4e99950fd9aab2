#include "pageimport.h"

#include "csscolor.h"
#include "cssreader.h"
#include "derive.h"
#include "filename.h"
#include "htmlstyles.h"
#include "saferead.h"
#include "systemerrors.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <array>
#include <new>

namespace {

// What a selector points at, of what the import reads.
enum class Target { Element, Scrollbar, Thumb, ThumbHover, ThumbActive, Track, Button, ButtonVariant, Other };

// Where a declaration goes. Each slot keeps the winner of the cascade.
enum Slot {
    LegacyArrow, LegacyTrack, Legacy3dLight, LegacyHighlight, LegacyDarkshadow, LegacyShadow, LegacyFace,
    LegacyBase, ScrollbarColor, PageBackground, ThumbBackground, TrackBackground, ScrollbarBackground,
    ButtonBackground, ThumbShadow, ArrowImage, HoverBackground, ActiveBackground, Width, Radius, ButtonDisplay, ThumbBorder, ThumbClip, SlotCount
};

constexpr int inlineSpecificity = 1 << 24; // a style attribute beats every selector

struct Selector {
    Target target = Target::Other;
    int specificity = 0; // ids * 65536 + classes * 256 + types, as the cascade counts them
};

Selector readSelector(const CssComponents &components)
{
    QString text;
    for (const CssComponent &c : components) {
        if (c.is(CssToken::Whitespace))
            return {}; // a combinator: not the page's own scrollbar
        text += cssText(c);
    }
    text = text.toLower();
    Selector selector;
    for (const auto &[prefix, weight] : {std::pair{u"html", 1}, std::pair{u"body", 1}, std::pair{u":root", 256},
                                         std::pair{u"*", 0}}) {
        if (text.startsWith(QStringView(prefix)) && (text.size() == qsizetype(std::char_traits<char16_t>::length(prefix))
                                                     || text.at(qsizetype(std::char_traits<char16_t>::length(prefix))) == u':')) {
            selector.specificity = weight;
            text = text.mid(qsizetype(std::char_traits<char16_t>::length(prefix)));
            break;
        }
    }
    if (text.isEmpty()) {
        selector.target = components.empty() ? Target::Other : Target::Element;
        return selector;
    }
    static const QString base = QStringLiteral("::-webkit-scrollbar");
    if (!text.startsWith(base))
        return {};
    QString rest = text.mid(base.size());
    selector.specificity += 1;
    // The thumb and the track of either direction are one for the scheme.
    for (const char16_t *direction : {u":vertical", u":horizontal"})
        if (rest.endsWith(QStringView(direction)) && (rest.startsWith(u"-thumb") || rest.startsWith(u"-track"))) {
            rest.chop(qsizetype(std::char_traits<char16_t>::length(direction)));
            selector.specificity += 256;
        }
    if (rest.isEmpty())
        selector.target = Target::Scrollbar;
    else if (rest == u"-thumb")
        selector.target = Target::Thumb;
    else if (rest == u"-thumb:hover")
        selector.target = Target::ThumbHover, selector.specificity += 256;
    else if (rest == u"-thumb:active")
        selector.target = Target::ThumbActive, selector.specificity += 256;
    else if (rest == u"-track")
        selector.target = Target::Track;
    else if (rest == u"-button")
        selector.target = Target::Button;
    else if (rest.startsWith(u"-button:"))
        selector.target = Target::ButtonVariant, selector.specificity += 256 * int(rest.count(u':'));
    else
        return {};
    return selector;
}

// The selectors of a rule, split at its top-level commas.
QList<Selector> readSelectors(const CssComponents &prelude)
{
    QList<Selector> selectors;
    CssComponents one;
    auto finish = [&] {
        while (!one.empty() && one.back().is(CssToken::Whitespace))
            one.pop_back();
        while (!one.empty() && one.front().is(CssToken::Whitespace))
            one.erase(one.begin());
        const Selector selector = readSelector(one);
        if (selector.target != Target::Other)
            selectors << selector;
        one.clear();
    };
    for (const CssComponent &c : prelude) {
        if (c.is(CssToken::Comma))
            finish();
        else
            one.push_back(c);
    }
    finish();
    return selectors;
}

int slotOf(Target target, const QString &property)
{
    const bool background = property == u"background" || property == u"background-color";
    switch (target) {
    case Target::Element: {
        static const QString legacy[] = {
            QStringLiteral("scrollbar-arrow-color"),      QStringLiteral("scrollbar-track-color"),
            QStringLiteral("scrollbar-3dlight-color"),    QStringLiteral("scrollbar-highlight-color"),
            QStringLiteral("scrollbar-darkshadow-color"), QStringLiteral("scrollbar-shadow-color"),
            QStringLiteral("scrollbar-face-color"),       QStringLiteral("scrollbar-base-color"),
        };
        for (int i = 0; i < 8; ++i)
            if (property == legacy[i])
                return LegacyArrow + i;
        if (property == u"scrollbar-color")
            return ScrollbarColor;
        return background ? int(PageBackground) : -1;
    }
    case Target::Scrollbar:
        return background ? int(ScrollbarBackground) : property == u"width" ? int(Width) : -1;
    case Target::Thumb:
        return background ? int(ThumbBackground)
            : property == u"box-shadow" ? int(ThumbShadow)
            : property == u"border-radius" ? int(Radius)
            : property == u"border" ? int(ThumbBorder)
            : property == u"background-clip" ? int(ThumbClip) : -1;
    case Target::ThumbHover: return background ? int(HoverBackground) : -1;
    case Target::ThumbActive: return background ? int(ActiveBackground) : -1;
    case Target::Track: return background ? int(TrackBackground) : -1;
    case Target::Button:
        if (property == u"background-image")
            return ArrowImage;
        if (property == u"display")
            return ButtonDisplay;
        return background ? int(ButtonBackground) : -1;
    case Target::ButtonVariant:
        return property == u"background-image" || property == u"background" ? int(ArrowImage) : -1;
    case Target::Other: break;
    }
    return -1;
}

struct Candidate {
    CssComponents value;
    bool set = false;
    bool important = false;
    int specificity = 0;
    qint64 order = 0;
    bool dark = false;

    bool losesTo(bool otherImportant, int otherSpecificity) const
    {
        // The later one wins a tie, and every declaration comes later.
        if (!set || important != otherImportant)
            return !set || otherImportant;
        return otherSpecificity >= specificity;
    }
};

using Slots = std::array<Candidate, SlotCount>;

// The cascade: `light` what a browser in light mode uses, `all` what one in
// dark mode uses, where the dark rules count too.
struct Cascade {
    Slots light;
    Slots all;
    qint64 order = 0;

    void add(int slot, const CssDeclaration &declaration, int specificity, bool dark)
    {
        ++order;
        for (Slots *table : {&light, &all}) {
            if (dark && table == &light)
                continue;
            Candidate &candidate = (*table)[std::size_t(slot)];
            if (candidate.losesTo(declaration.important, specificity))
                candidate = {declaration.value, true, declaration.important, specificity, order, dark};
        }
    }

    void addRule(const CssStyleRule &rule)
    {
        const QList<Selector> selectors = readSelectors(rule.prelude);
        for (const CssDeclaration &declaration : rule.declarations)
            for (const Selector &selector : selectors)
                if (const int slot = slotOf(selector.target, declaration.name); slot >= 0)
                    add(slot, declaration, selector.specificity, rule.darkScheme);
    }

    void addAttribute(const CssDeclarations &declarations)
    {
        for (const CssDeclaration &declaration : declarations)
            if (const int slot = slotOf(Target::Element, declaration.name); slot >= 0)
                add(slot, declaration, inlineSpecificity, false);
    }
};

// --- Reading the values ----------------------------------------------------

struct Found {
    enum Kind { None, Color, Unresolvable } kind = None;
    TColor color = 0;
    double alpha = 1;
    QString text; // as written, for the report
};

Found fromCss(const CssColor &color, const QString &text)
{
    if (color.kind == CssColor::Color)
        return {Found::Color, color.color, color.alpha, text};
    if (color.kind == CssColor::Unresolvable)
        return {Found::Unresolvable, 0, 1, text};
    return {Found::None, 0, 1, text};
}

Found colourOf(const CssComponents &value)
{
    return fromCss(parseCssColor(value), cssText(value));
}

// The colour among the parts of a background shorthand.
Found backgroundColourOf(const CssComponents &value)
{
    Found unresolvable;
    for (const CssComponent &part : withoutWhitespace(value)) {
        const CssColor color = parseCssColor(part);
        if (color.kind == CssColor::Color)
            return fromCss(color, cssText(part));
        if (color.kind == CssColor::Unresolvable && unresolvable.kind == Found::None)
            unresolvable = fromCss(color, cssText(part));
    }
    return unresolvable;
}

// scrollbar-color: THUMB TRACK, or auto.
std::pair<Found, Found> scrollbarColours(const CssComponents &value)
{
    const CssComponents parts = withoutWhitespace(value);
    if (parts.size() == 2)
        return {fromCss(parseCssColor(parts[0]), cssText(parts[0])), fromCss(parseCssColor(parts[1]), cssText(parts[1]))};
    const Found whole = colourOf(value);
    if (whole.kind == Found::Unresolvable)
        return {whole, whole};
    return {};
}

// The thumb's bevel out of its inset shadows: of those towards the bottom
// right the nearer to the edge is Darkshadow and the next Shadow, of those
// towards the top left DLight and then Highlight.
struct Bevel {
    Found dlight, highlight, shadow, darkshadow;
};

Bevel bevelOf(const CssComponents &value)
{
    struct Edge {
        double offset;
        Found colour;
    };
    QList<Edge> light, dark;
    CssComponents one;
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

// The fill of an arrow glyph given as an SVG data URL, the way the page for
// today's browsers draws the arrows.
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
        const QString svg = url.left(comma).contains(u";base64", Qt::CaseInsensitive)
            ? QString::fromUtf8(QByteArray::fromBase64(data))
            : QString::fromUtf8(QByteArray::fromPercentEncoding(data));
        // The glyph's own attribute, read as the style declaration it may
        // also be written as: fill='#000000'.
        const qsizetype fill = svg.indexOf(u"fill=");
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
        if (!parsed.empty())
            return colourOf(parsed.front().value);
    }
    return {};
}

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

// --- Turning the table into a scheme ---------------------------------------

QString roleCaption(TColorRole role)
{
    switch (role) {
    case TColorRole::Scrollbar: return QStringLiteral("Track");
    case TColorRole::DLight: return QStringLiteral("3DLight");
    default: return colorRoleName(role);
    }
}

struct Resolved {
    TColorScheme scheme = DefaultScheme;
    QStringList report;
    bool anyColour = false;
};

Resolved resolve(const Slots &table, bool linksSkipped)
{
    auto value = [&table](Slot slot) -> const CssComponents * {
        return table[slot].set ? &table[slot].value : nullptr;
    };
    auto colour = [&](Slot slot) { return value(slot) ? colourOf(*value(slot)) : Found{}; };
    auto background = [&](Slot slot) { return value(slot) ? backgroundColourOf(*value(slot)) : Found{}; };

    const auto [thumb, track] = value(ScrollbarColor) ? scrollbarColours(*value(ScrollbarColor))
                                                      : std::pair<Found, Found>{};
    const Bevel bevel = value(ThumbShadow) ? bevelOf(*value(ThumbShadow)) : Bevel{};
    const Found arrow = value(ArrowImage) ? arrowOf(*value(ArrowImage)) : Found{};

    Resolved resolved;
    QStringList &report = resolved.report;

    // The page's background first: a colour that is not opaque lies on it.
    Found page = background(PageBackground);
    TColor pageColour = clWhite;
    if (page.kind == Found::Color)
        pageColour = blendOver(page.color, page.alpha, clWhite);
    resolved.scheme.Background = pageColour;
    if (page.kind != Found::Color)
        report << QStringLiteral("Background: %1, bleibt Weiß (#FFFFFF)")
                      .arg(page.kind == Found::Unresolvable
                               ? QStringLiteral("\"%1\" ist nicht auflösbar").arg(shownValue(page.text))
                               : QStringLiteral("nicht gefunden"));

    const Found base = colour(LegacyBase);
    std::optional<TColorScheme> derived;
    if (base.kind == Found::Color)
        derived = deriveScheme(blendOver(base.color, base.alpha, pageColour));

    const std::pair<TColorRole, QList<Found>> roles[] = {
        {TColorRole::Arrow, {colour(LegacyArrow), arrow}},
        {TColorRole::Scrollbar, {colour(LegacyTrack), background(TrackBackground), background(ScrollbarBackground), track}},
        {TColorRole::DLight, {colour(Legacy3dLight), bevel.dlight}},
        {TColorRole::Highlight, {colour(LegacyHighlight), bevel.highlight}},
        {TColorRole::Darkshadow, {colour(LegacyDarkshadow), bevel.darkshadow}},
        {TColorRole::Shadow, {colour(LegacyShadow), bevel.shadow}},
        {TColorRole::Face, {colour(LegacyFace), background(ThumbBackground), background(ButtonBackground), thumb}},
    };
    resolved.anyColour = derived.has_value();
    for (const auto &[role, candidates] : roles) {
        const Found *found = nullptr;
        const Found *unresolvable = nullptr;
        for (const Found &candidate : candidates) {
            if (candidate.kind == Found::Color && !found)
                found = &candidate;
            if (candidate.kind == Found::Unresolvable && !unresolvable)
                unresolvable = &candidate;
        }
        const QString caption = roleCaption(role);
        if (found) {
            resolved.anyColour = true;
            TColor color = found->color;
            if (found->alpha < 1) {
                color = blendOver(found->color, found->alpha, pageColour);
                report << QStringLiteral("%1: %2 ist durchscheinend, über den Hintergrund %3 gelegt: %4")
                              .arg(caption, shownValue(found->text), ColorToHtml(pageColour), ColorToHtml(color));
            }
            resolved.scheme[role] = color;
        } else if (derived) {
            resolved.scheme[role] = (*derived)[role];
        } else if (unresolvable) {
            report << QStringLiteral("%1: \"%2\" ist nicht auflösbar, bleibt beim Standard")
                          .arg(caption, shownValue(unresolvable->text));
        } else {
            report << QStringLiteral("%1: nicht gefunden%2, bleibt beim Standard")
                          .arg(caption, linksSkipped ? QStringLiteral(" (Stilvorlagen übersprungen, siehe oben)")
                                                     : QString());
        }
    }
    return resolved;
}

// --- Reading the page and its style sheets ----------------------------------

QString quoted(const QString &name)
{
    return u'"' + escapeControlCharacters(name) + u'"';
}

QString faultText(const ReadResult &read)
{
    switch (read.fault) {
    case ReadResult::None: break;
    case ReadResult::Missing: return QStringLiteral("gibt es nicht");
    case ReadResult::Unreadable: return QStringLiteral("kann nicht gelesen werden: ") + systemReason(read.error);
    case ReadResult::Folder: return QStringLiteral("ist ein Ordner");
    case ReadResult::Pipe: return QStringLiteral("ist eine Pipe");
    case ReadResult::Device: return QStringLiteral("ist ein Gerät");
    case ReadResult::Socket: return QStringLiteral("ist ein Socket");
    case ReadResult::TooLarge: return QStringLiteral("ist größer als ") + maxSchemeFileSizeText();
    case ReadResult::OutOfMemory: return QStringLiteral("passt nicht in den Arbeitsspeicher");
    }
    return QStringLiteral("kann nicht gelesen werden");
}

constexpr int maxLinkedSheets = 32;
constexpr int maxImportDepth = 4;

class Importer
{
public:
    Importer(QString folder) : m_folder(std::move(folder)) {}

    void addSheetText(const QString &css, const QString &sheetFolder, int depth)
    {
        const CssStyleSheet sheet = parseCssStyleSheet(css);
        // Imported sheets come first in the cascade, where the @import stands.
        for (const QString &address : sheet.imports)
            addLinked(address, sheetFolder, depth + 1);
        for (const CssStyleRule &rule : sheet.rules)
            m_cascade.addRule(rule);
    }

    void addAttribute(const QString &style) { m_cascade.addAttribute(parseCssDeclarations(style)); }

    void addLinked(const QString &address, const QString &from, int depth)
    {
        const QString href = address.trimmed();
        if (href.isEmpty())
            return;
        if (m_folder.isEmpty() || depth > maxImportDepth || m_linked >= maxLinkedSheets) {
            skip(href, m_folder.isEmpty() ? QStringLiteral("die Seite kam ohne Ordner")
                                          : QStringLiteral("zu viele Stilvorlagen"));
            return;
        }
        const QString file = localFile(href, from);
        if (file.isEmpty()) {
            skip(href, QStringLiteral("nur Dateien im Ordner der Seite oder darunter werden gelesen"));
            return;
        }
        if (m_visited.contains(file))
            return;
        m_visited.insert(file);
        ++m_linked;
        const ReadResult read = readWholeFile(file);
        if (!read) {
            skip(href, faultText(read));
            return;
        }
        addSheetText(decodeCssBytes(read.bytes), QFileInfo(file).absolutePath(), depth);
    }

    Cascade m_cascade;
    QStringList m_skipped;

private:
    void skip(const QString &href, const QString &why)
    {
        m_skipped << QStringLiteral("Stilvorlage %1 übersprungen: %2").arg(u'"' + shownValue(href) + u'"', why);
    }

    // The file a relative address names, when it lies in the page's folder
    // or below it, through links too; empty otherwise.
    QString localFile(const QString &href, const QString &from) const
    {
        QString path = href;
        const qsizetype end = path.indexOf(QRegularExpression(QStringLiteral("[?#]")));
        const qsizetype colon = path.indexOf(u':');
        const qsizetype slash = path.indexOf(u'/');
        if (colon >= 0 && (slash < 0 || colon < slash) && (end < 0 || colon < end))
            return {}; // a scheme: http:, file:, data:, …
        if (end >= 0)
            path.truncate(end);
        path = QUrl::fromPercentEncoding(path.toUtf8());
        if (path.isEmpty() || path.startsWith(u'/') || path.contains(u'\\') || path.contains(QChar(0)))
            return {};
        const QString joined = QDir::cleanPath(from + u'/' + path);
        if (!joined.startsWith(m_folder + u'/') || !survivesFileNameEncoding(joined))
            return {};
        const QString canonical = QFileInfo(joined).canonicalFilePath();
        if (canonical.isEmpty())
            return joined; // missing: reading says so
        return canonical.startsWith(m_folder + u'/') ? canonical : QString();
    }

    QString m_folder; // canonical; empty: no linked sheet is read
    QSet<QString> m_visited;
    int m_linked = 0;
};

} // namespace

PageImport importPageText(const QByteArray &bytes, bool isCss, const QString &folder, const QString &shownName)
{
    PageImport result;
    try {
        Importer importer(folder);
        if (isCss) {
            importer.addSheetText(decodeCssBytes(bytes), folder, 0);
        } else {
            for (const HtmlStyleSource &source : htmlStyleSources(bytes)) {
                switch (source.kind) {
                case HtmlStyleSource::StyleElement: importer.addSheetText(source.text, folder, 0); break;
                case HtmlStyleSource::LinkedSheet: importer.addLinked(source.text, folder, 0); break;
                case HtmlStyleSource::StyleAttribute: importer.addAttribute(source.text); break;
                }
            }
        }

        const Resolved light = resolve(importer.m_cascade.light, !importer.m_skipped.isEmpty());
        if (!light.anyColour) {
            result.error = QStringLiteral("In %1 steht keine Farbe für die Bildlaufleiste").arg(shownName);
            return result;
        }
        result.scheme = light.scheme;
        result.report = importer.m_skipped + light.report;

        const Slots &all = importer.m_cascade.all;
        if (std::any_of(all.begin(), all.end(), [](const Candidate &c) { return c.set && c.dark; }))
            result.dark = resolve(all, false).scheme;

        const Slots &table = importer.m_cascade.light;
        auto colourIn = [&](Slot slot) -> std::optional<TColor> {
            if (!table[slot].set)
                return std::nullopt;
            const Found found = backgroundColourOf(table[slot].value);
            if (found.kind != Found::Color)
                return std::nullopt;
            return blendOver(found.color, found.alpha, result.scheme.Background);
        };
        result.thumbHover = colourIn(HoverBackground);
        result.thumbActive = colourIn(ActiveBackground);
        bool ok = false;
        if (table[Width].set)
            if (const int px = pixelsOf(table[Width].value, &ok); ok)
                result.width = px;
        if (table[Radius].set)
            if (const int px = pixelsOf(table[Radius].value, &ok); ok)
                result.radius = px;
        if (table[ButtonDisplay].set)
            result.look = isIdent(table[ButtonDisplay].value, u"none") ? SchemeLook::Flat : SchemeLook::Classic;
        if (table[ThumbBorder].set && table[ThumbClip].set && isIdent(table[ThumbClip].value, u"padding-box"))
            result.gap = transparentBorderWidth(table[ThumbBorder].value);
    } catch (const std::bad_alloc &) {
        result = PageImport();
        result.error = QStringLiteral("Für die Seite %1 reicht der Arbeitsspeicher nicht").arg(shownName);
    }
    return result;
}

PageImport importPage(const QString &fileName)
{
    PageImport result;
    if (!survivesFileNameEncoding(fileName)) {
        result.error = ambiguousFileNameMessage(escapeControlCharacters(fileName));
        return result;
    }
    const QString name = quoted(fileName);
    const ReadResult read = readWholeFile(fileName);
    if (!read) {
        result.error = QStringLiteral("Die Seite %1 %2").arg(name, faultText(read));
        return result;
    }
    const QFileInfo info(fileName);
    QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (folder == u"/")
        folder.clear(); // below the root is everything: no linked sheet then
    return importPageText(read.bytes, fileName.endsWith(u".css", Qt::CaseInsensitive), folder, name);
}

SchemeDocument importedDocument(const PageImport &page, const QString &fileName)
{
    SchemeDocument document;
    document.colors = page.scheme;
    SchemeOptions &options = document.options;
    if (page.dark) {
        options.dark.kind = DarkVariant::FromFile;
        options.dark.fileName = fileName;
        options.dark.colors = *page.dark;
    }
    if (page.thumbHover)
        options.hover = ColorChoice::chosen(*page.thumbHover);
    if (page.thumbActive)
        options.active = ColorChoice::chosen(*page.thumbActive);
    // The width first: the radius's range depends on it. A value out of its
    // range leaves the default rather than the nearest bound, as a scheme
    // file's option does.
    if (page.width) {
        options.width = *page.width;
        if (!optionsFault(options).isEmpty())
            options.width = defaultBarWidth;
    }
    if (page.radius) {
        options.radius = *page.radius;
        if (!optionsFault(options).isEmpty())
            options.radius = 0;
    }
    if (page.look)
        options.look = *page.look;
    if (page.gap && options.look == SchemeLook::Flat) {
        options.gap = *page.gap;
        if (!optionsFault(options).isEmpty())
            options.gap = 0;
    }
    return document;
}
