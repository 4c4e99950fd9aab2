#include "pagecascade.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <limits>
#include <string>

namespace PageImportPrivate {

namespace {

// What a selector points at, of what the import reads.
enum class Target { Element, Scrollbar, Thumb, ThumbHover, ThumbActive, Track, Button, ButtonVariant, Other };
constexpr int targetCount = int(Target::Other);
static_assert(targetCount == 8, "Cascade::m_best holds one entry per target");

constexpr int inlineSpecificity = 1 << 24; // a style attribute beats every selector
// A selector's specificity saturates below that of a style attribute, as
// browsers let each count saturate, instead of running over.
constexpr int maxSpecificity = inlineSpecificity - 1;

int saturated(qint64 specificity)
{
    return int(std::min<qint64>(specificity, maxSpecificity));
}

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
        selector.target = Target::ButtonVariant,
        selector.specificity = saturated(selector.specificity + 256 * qint64(rest.count(u':')));
    else
        return {};
    return selector;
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

void Cascade::add(int slot, const std::shared_ptr<const CssComponents> &value, bool important, int specificity,
                  bool dark)
{
    ++order;
    for (Slots *table : {&light, &all}) {
        if (dark && table == &light)
            continue;
        Candidate &candidate = (*table)[std::size_t(slot)];
        if (candidate.losesTo(important, specificity))
            candidate = {value, true, important, specificity, order, dark};
    }
}

void Cascade::startRule(bool dark)
{
    m_best.fill(-1);
    m_dark = dark;
}

void Cascade::addSelector(const CssComponents &selector)
{
    const Selector read = readSelector(selector);
    if (read.target != Target::Other) {
        int &best = m_best[std::size_t(read.target)];
        best = std::max(best, read.specificity);
    }
}

void Cascade::addDeclaration(const CssDeclaration &declaration)
{
    // Where two targets lead to one slot, the higher specificity is the one
    // that counts: the later of two equal declarations wins either way.
    std::array<int, SlotCount> bySlot;
    bySlot.fill(-1);
    bool any = false;
    for (int target = 0; target < targetCount; ++target) {
        if (m_best[std::size_t(target)] < 0)
            continue;
        if (const int slot = slotOf(Target(target), declaration.name); slot >= 0) {
            bySlot[std::size_t(slot)] = std::max(bySlot[std::size_t(slot)], m_best[std::size_t(target)]);
            any = true;
        }
    }
    if (!any)
        return;
    const auto value = std::make_shared<const CssComponents>(declaration.value);
    for (int slot = 0; slot < SlotCount; ++slot)
        if (bySlot[std::size_t(slot)] >= 0)
            add(slot, value, declaration.important, bySlot[std::size_t(slot)], m_dark);
}

void Cascade::addAttribute(const CssDeclaration &declaration)
{
    if (const int slot = slotOf(Target::Element, declaration.name); slot >= 0)
        add(slot, std::make_shared<const CssComponents>(declaration.value), declaration.important, inlineSpecificity,
            false);
}

bool Cascade::hasDarkScheme() const
{
    return std::any_of(all.begin(), all.end(), [](const Candidate &c) { return c.set && c.dark; });
}

} // namespace PageImportPrivate
