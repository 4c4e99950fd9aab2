#include "pagecascade.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <string>

namespace PageImportPrivate {

namespace {

// What a selector points at, of what the import reads.
enum class Target { Element, Scrollbar, Thumb, ThumbHover, ThumbActive, Track, Button, ButtonVariant, Other };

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

} // namespace

void Cascade::add(int slot, const CssDeclaration &declaration, int specificity, bool dark)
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

void Cascade::addRule(const CssStyleRule &rule)
{
    const QList<Selector> selectors = readSelectors(rule.prelude);
    for (const CssDeclaration &declaration : rule.declarations)
        for (const Selector &selector : selectors)
            if (const int slot = slotOf(selector.target, declaration.name); slot >= 0)
                add(slot, declaration, selector.specificity, rule.darkScheme);
}

void Cascade::addAttribute(const CssDeclarations &declarations)
{
    for (const CssDeclaration &declaration : declarations)
        if (const int slot = slotOf(Target::Element, declaration.name); slot >= 0)
            add(slot, declaration, inlineSpecificity, false);
}

bool Cascade::hasDarkScheme() const
{
    return std::any_of(all.begin(), all.end(), [](const Candidate &c) { return c.set && c.dark; });
}

} // namespace PageImportPrivate
