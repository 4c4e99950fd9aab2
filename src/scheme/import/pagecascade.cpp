/*
 * Builds, rule by rule, a cascade of the page and scrollbar properties the import reads. Each
 * selector is read into a target (the element itself or a -webkit-scrollbar part), a weight, an
 * element text and a root condition. addSelector merges repeats; the rule's first declaration then
 * makes finishSelectors join the elements per target into one scope key. addDeclaration maps each
 * property to slots through slotOf and offers it to the light, all or selected table of its scope,
 * as the rule's media and condition decide. Style attributes go to the first scope, above every
 * selector's weight.
 */
#include "pagecascade.h"

#include <QList>
#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

namespace PageImportPrivate {

namespace {

// What a selector points at, of what the import reads.
enum class Target { Element, Scrollbar, Thumb, ThumbHover, ThumbActive, Track, Button, ButtonVariant, Other };
// Other is left out; as the last enumerator, it leaves this as the count of targets that have a
// table entry.
constexpr int targetCount = int(Target::Other);
static_assert(targetCount == 8, "Cascade::m_best holds one entry per target");

// With ids counted at 65536 and classes at 256, 1 << 24 is 16777216, the weight of 256 ids;
// saturated keeps every selector at 16777215 at most, so an attribute still wins.
constexpr int inlineSpecificity = 1 << 24; // a style attribute beats every selector
// A selector's specificity saturates below that of a style attribute, as
// browsers let each count saturate, instead of running over.
constexpr int maxSpecificity = inlineSpecificity - 1;

// Caps a computed weight at maxSpecificity: 300 ids give 19660800, which becomes 16777215.
int saturated(qint64 specificity)
{
    return int(std::min<qint64>(specificity, maxSpecificity));
}

struct Selector {
    Target target = Target::Other;
    int specificity = 0; // ids * 65536 + classes * 256 + types, as the cascade counts them
    QString element;     // empty: the page's own
    bool root = false;   // html, :root or *: where the page's custom properties stand
    // A condition on the root in front of it: none, html:is(SEL) (or the
    // root's own classes and attributes), html:not(SEL).
    int condition = 0;
    QString conditionText;
};

enum RootConditionKind { NoCondition = 0, RootIs = 1, RootNot = 2 };

// Only the child and sibling combinators are delimiters; the descendant combinator is whitespace,
// which the callers handle themselves.
bool isCombinator(const CssComponent &c)
{
    return c.is(CssToken::Delim) && (c.token.text == u">" || c.token.text == u"+" || c.token.text == u"~");
}

// The element part of a selector in one spelling, as prettier writes it:
// one blank for a descendant combinator, one on either side of the others.
QString elementText(const CssComponents &components, std::size_t begin, std::size_t end)
{
    // Whitespace is only remembered, and it is written as one blank when a part that is not a
    // combinator follows another part: "div  >  p  .x" gives "div > p .x", and a trailing
    // combinator's blank is lost to trimmed().
    QString text;
    bool blank = false;
    bool afterCombinator = true; // nothing before: a blank there is no combinator either
    for (std::size_t i = begin; i < end; ++i) {
        const CssComponent &c = components[i];
        if (c.is(CssToken::Whitespace)) {
            blank = true;
            continue;
        }
        const bool combinator = isCombinator(c);
        if (combinator)
            text += u' ' + cssText(c) + u' ';
        else if (blank && !afterCombinator)
            text += u' ' + cssText(c);
        else
            text += cssText(c);
        blank = false;
        afterCombinator = combinator;
    }
    return text.trimmed();
}

// The weight of the element part, as the cascade counts it: ids, then
// classes, attributes and pseudo-classes, then type names.
qint64 elementSpecificity(const CssComponents &components, std::size_t end)
{
    // Counts from the selector's start, so a root condition such as html.dark adds its type and
    // its class. :where(...) adds nothing; any other single-colon pseudo-class or function adds
    // one class, whatever its arguments. "#a .b p" gives 65536 + 256 + 1 = 65793. Ids are not
    // capped here; classes and types are capped at 255 each.
    qint64 ids = 0, classes = 0, types = 0;
    bool compoundStart = true;
    for (std::size_t i = 0; i < end; ++i) {
        const CssComponent &c = components[i];
        if (c.is(CssToken::Hash))
            ++ids;
        else if (c.is(CssToken::LeftBracket))
            ++classes;
        else if (c.is(CssToken::Delim) && c.token.text == u".")
            ++classes;
        else if (c.is(CssToken::Colon) && i + 1 < end && !components[i + 1].is(CssToken::Colon))
            classes += components[i + 1].isFunction()
                    && components[i + 1].token.text.compare(u"where", Qt::CaseInsensitive) == 0
                ? 0
                : 1;
        else if (c.is(CssToken::Ident) && compoundStart && (i == 0 || !components[i - 1].is(CssToken::Colon)))
            ++types;
        // A compound starts after whitespace or a combinator, which is how the "b" of ".b" is not
        // taken for a type.
        compoundStart = c.is(CssToken::Whitespace) || isCombinator(c);
    }
    return ids * 65536 + std::min<qint64>(classes, 255) * 256 + std::min<qint64>(types, 255);
}

// Where the scrollbar's pseudo-element begins: the index of its first
// colon, or the size where there is none; -1 for another pseudo-element.
qsizetype pseudoElementStart(const CssComponents &components)
{
    // Only the first "::" decides: div::-webkit-scrollbar-thumb gives 1 and div::before gives -1,
    // while a selector with no double colon gives its size, meaning the element itself.
    for (std::size_t i = 0; i + 1 < components.size(); ++i) {
        if (!components[i].is(CssToken::Colon) || !components[i + 1].is(CssToken::Colon))
            continue;
        const bool scrollbar = i + 2 < components.size() && components[i + 2].is(CssToken::Ident)
            && components[i + 2].token.text.startsWith(u"-webkit-scrollbar", Qt::CaseInsensitive);
        return scrollbar ? qsizetype(i) : -1;
    }
    return qsizetype(components.size());
}

// A condition on the root that a site's theme toggle sets, in front of the
// elements: "html:is(SEL)", ":root:where(SEL)", "html:not(SEL)", or the
// root's own classes and attributes ("html.dark", ":root[data-theme=dark]",
// the selector SEL then). `*begin` is left where the elements start.
struct RootCondition {
    int kind = NoCondition;
    QString text;
};

// Only the first compound is read. A function may stand there alone, with is and where both
// counting as RootIs; classes, ids and attributes may pile up, but they cannot mix with a
// function. Anything else gives null, as do an empty condition ("html body") and a combinator
// right after the compound ("html.dark > body"). ":root[data-theme=dark] .x" gives RootIs with
// "[data-theme=dark]" and leaves *begin at the ".".
std::optional<RootCondition> rootConditionOf(const CssComponents &c, std::size_t end, std::size_t *begin)
{
    std::size_t i = 0;
    if (end > 0 && c[0].isIdent(u"html"))
        i = 1;
    else if (end > 1 && c[0].is(CssToken::Colon) && c[1].isIdent(u"root"))
        i = 2;
    else
        return std::nullopt;
    RootCondition condition;
    bool function = false, simple = false;
    while (i < end && !c[i].is(CssToken::Whitespace) && !isCombinator(c[i])) {
        if (c[i].is(CssToken::Colon) && i + 1 < end && c[i + 1].isFunction() && condition.kind == NoCondition
            && !simple) {
            const QString name = c[i + 1].token.text.toLower();
            if (name != u"is" && name != u"where" && name != u"not")
                return std::nullopt;
            condition.kind = name == u"not" ? RootNot : RootIs;
            condition.text = cssText(c[i + 1].children).trimmed();
            function = true;
            i += 2;
        } else if (!function && (c[i].is(CssToken::LeftBracket) || c[i].is(CssToken::Hash))) {
            condition.text += cssText(c[i]);
            condition.kind = RootIs;
            simple = true;
            ++i;
        } else if (!function && c[i].is(CssToken::Delim) && c[i].token.text == u"." && i + 1 < end
                   && c[i + 1].is(CssToken::Ident)) {
            condition.text += u'.' + c[i + 1].token.text;
            condition.kind = RootIs;
            simple = true;
            i += 2;
        } else {
            return std::nullopt;
        }
    }
    if (condition.kind == NoCondition || condition.text.isEmpty())
        return std::nullopt;
    while (i < end && c[i].is(CssToken::Whitespace))
        ++i;
    if (i < end && isCombinator(c[i]))
        return std::nullopt;
    *begin = i;
    return condition;
}

// The element part of a selector as the scope it names; empty for the page,
// null where it names none the import reads.
std::optional<Selector> elementOf(const CssComponents &components, qsizetype *pseudo)
{
    *pseudo = pseudoElementStart(components);
    if (*pseudo < 0)
        return std::nullopt;
    // Trailing whitespace before the pseudo-element is no part of the element text.
    std::size_t end = std::size_t(*pseudo);
    while (end > 0 && components[end - 1].is(CssToken::Whitespace))
        --end;
    Selector selector;
    std::size_t begin = 0;
    // The root with more after it; looked at in the components, as a page
    // may have very many selectors.
    const bool rootWithMore = (end > 1 && components[0].isIdent(u"html"))
        || (end > 2 && components[0].is(CssToken::Colon) && components[1].isIdent(u"root"));
    // A root followed by anything must read as a condition, or else the whole selector is dropped:
    // "html body" and "html > .x" name nothing the import reads.
    if (rootWithMore) {
        // The root under a condition is a theme's switch, not a scope.
        const std::optional<RootCondition> condition = rootConditionOf(components, end, &begin);
        if (!condition)
            return std::nullopt;
        selector.condition = condition->kind;
        selector.conditionText = condition->text;
    }
    selector.element = elementText(components, begin, end);
    const QString lower = selector.element.toLower();
    // Under a condition, the root, * or body standing alone is the page's own scope. The weight is
    // that of the whole selector, so html.dark body counts 1 + 256 + 1 = 258, and only body is not
    // marked as the root.
    if (selector.condition != NoCondition && (lower.isEmpty() || lower == u"body" || lower == u"*")) {
        selector.specificity = saturated(elementSpecificity(components, end));
        selector.root = lower != u"body";
        selector.element.clear();
        return selector;
    }
    // Without a condition, these four alone get fixed weights: a type for html and body, a
    // pseudo-class for :root, and nothing for *.
    for (const auto &[name, weight] : {std::pair{u"html", 1}, std::pair{u"body", 1}, std::pair{u":root", 256},
                                       std::pair{u"*", 0}}) {
        if (selector.condition == NoCondition && lower == QStringView(name)) {
            selector.specificity = weight;
            selector.root = lower != u"body";
            selector.element.clear();
            return selector;
        }
    }
    // An empty element text, as in a bare ::-webkit-scrollbar, names the page's own scope at
    // weight 0.
    if (selector.element.isEmpty())
        return selector;
    // What lies below every element of a scope is the scope's already; the
    // root itself after a condition is none.
    static const QRegularExpression rootUnderCondition(QStringLiteral("^(html[^-_a-z0-9]|:root)"));
    if (lower.endsWith(u" *") || lower.endsWith(u">*") || lower.contains(rootUnderCondition))
        return std::nullopt;
    selector.specificity = saturated(elementSpecificity(components, end));
    return selector;
}

// Whatever is not read gives a default Selector, whose Target::Other makes addSelector drop it; a
// block or an HTML comment token among the components does the same.
Selector readSelector(const CssComponents &components)
{
    if (components.empty())
        return {};
    for (const CssComponent &c : components)
        if (c.is(CssToken::LeftBrace) || c.is(CssToken::Cdo) || c.is(CssToken::Cdc))
            return {};
    qsizetype pseudo = 0;
    std::optional<Selector> element = elementOf(components, &pseudo);
    if (!element)
        return {};
    Selector selector = *element;
    // With no pseudo-element, the selector aims at the element's own scrollbar properties.
    if (std::size_t(pseudo) == components.size()) {
        selector.target = Target::Element;
        return selector;
    }
    QString text;
    for (std::size_t i = std::size_t(pseudo); i < components.size(); ++i) {
        if (components[i].is(CssToken::Whitespace))
            return {}; // a combinator after the pseudo-element: nothing a browser draws
        text += cssText(components[i]);
    }
    text = text.toLower();
    static const QString base = QStringLiteral("::-webkit-scrollbar");
    if (!text.startsWith(base))
        return {};
    QString rest = text.mid(base.size());
    // The pseudo-element counts as one type: "div::-webkit-scrollbar-thumb:hover" weighs 1 + 1 +
    // 256 = 258.
    selector.specificity += 1;
    // The thumb and the track of either direction are one for the scheme.
    for (const char16_t *direction : {u":vertical", u":horizontal"})
        if (rest.endsWith(QStringView(direction)) && (rest.startsWith(u"-thumb") || rest.startsWith(u"-track"))) {
            // A direction on the thumb or the track counts as one pseudo-class and is dropped from
            // the name, so "-track:horizontal" reads as "-track" at 256 more.
            rest.chop(qsizetype(std::char_traits<char16_t>::length(direction)));
            selector.specificity += 256;
        }
    // Any other button state counts 256 per colon: "-button:vertical:decrement" adds 512 and lands
    // on ButtonVariant, and a part not listed here drops the selector.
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
    selector.specificity = saturated(selector.specificity);
    return selector;
}

// Maps a target and a property name to a slot of the scope's tables, or to -1 for a pair the
// import does not read. Background and background-color share one slot per target, and names are
// compared as given, with no case folding.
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
        // The index is added to LegacyArrow, so the eight slots from there must follow this list's
        // order.
        for (int i = 0; i < 8; ++i)
            if (property == legacy[i])
                return LegacyArrow + i;
        if (property == u"scrollbar-color")
            return ScrollbarColor;
        if (property == u"scrollbar-gutter")
            return Gutter;
        return background ? int(PageBackground) : -1;
    }
    case Target::Scrollbar:
        return background ? int(ScrollbarBackground)
            : property == u"width" ? int(Width)
            : property == u"height" ? int(Height) : -1;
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
        // A button state only ever supplies the arrow image, so its background-color is not read.
        return property == u"background-image" || property == u"background" ? int(ArrowImage) : -1;
    case Target::Other: break;
    }
    return -1;
}

} // namespace

// Routes by place: Light goes into all three tables, SystemDark only into all, Selected only into
// selected, and Contrast and Nowhere into none. In each table the slot's candidate is replaced
// only where losesTo says it loses to this importance and weight; the newcomer takes the current
// order and is marked dark for any place but Light.
void Cascade::add(ScopeRules &rules, int slot, const std::shared_ptr<const CssComponents> &value, bool important,
                  int specificity, Place place)
{
    const bool dark = place != Place::Light;
    for (Slots *table : {&rules.light, &rules.all, &rules.selected}) {
        if (place == Place::Contrast || place == Place::Nowhere)
            continue;
        if ((place == Place::SystemDark && table != &rules.all)
            || (place == Place::Selected && table != &rules.selected))
            continue;
        Candidate &candidate = (*table)[std::size_t(slot)];
        if (candidate.losesTo(important, specificity))
            candidate = {value, true, important, specificity, order, dark};
    }
}

namespace {

// Counts every component at every depth: rgb(1, 2, 3) is one function plus its own children.
qint64 componentCount(const CssComponents &value)
{
    qint64 count = qint64(value.size());
    for (const CssComponent &c : value)
        count += componentCount(c.children);
    return count;
}

} // namespace

// One budget serves the whole cascade: a value that would take m_kept past maxKeptComponents is
// refused and flags declarationsLeftOut, while a smaller value later on may still fit.
bool Cascade::keep(const CssComponents &value)
{
    const qint64 count = componentCount(value);
    if (m_kept + count > maxKeptComponents) {
        declarationsLeftOut = true;
        return false;
    }
    m_kept += count;
    return true;
}

void Cascade::addProperty(ScopeRules &rules, const CssDeclaration &declaration, int specificity, Place place)
{
    // Contrast and Nowhere return before the budget is charged; every other custom property is
    // charged, in any scope.
    if (place == Place::Contrast || place == Place::Nowhere || !keep(declaration.value))
        return;
    const bool dark = place != Place::Light;
    // One shared value serves every table the loop fills.
    const auto value = std::make_shared<const CssComponents>(declaration.value);
    for (CustomProperties *table : {&rules.lightProperties, &rules.allProperties, &rules.selectedProperties}) {
        if ((place == Place::SystemDark && table != &rules.allProperties)
            || (place == Place::Selected && table != &rules.selectedProperties))
            continue;
        Candidate &candidate = (*table)[declaration.name];
        if (candidate.losesTo(declaration.important, specificity))
            candidate = {value, true, declaration.important, specificity, order, dark};
    }
}

// A linear lookup by the key that finishSelectors or scopeKey builds; null where no rule named
// that list.
const ScopeRules *Cascade::scope(const QString &selectors) const
{
    for (const ScopeRules &rules : scopes)
        if (rules.selectors == selectors)
            return &rules;
    return nullptr;
}

ScopeRules *Cascade::scopeFor(const QString &selectors)
{
    for (ScopeRules &rules : scopes)
        if (rules.selectors == selectors)
            return &rules;
    // Past maxPageScopes a new scope is refused and scopesLeftOut is set, though existing scopes
    // are still found. push_back may move the vector, so callers keep no pointer across calls.
    if (scopes.size() > maxPageScopes) {
        scopesLeftOut = true;
        return nullptr;
    }
    ScopeRules rules;
    rules.selectors = selectors;
    scopes.push_back(std::move(rules));
    return &scopes.back();
}

// Clears what one rule gathers, so each rule begins with startRule; the first declaration after it
// closes the selector list.
void Cascade::startRule(const CssRuleMedia &media)
{
    m_named.clear();
    m_namedIndex.clear();
    m_targets.clear();
    m_selectorsDone = false;
    m_media = media;
}

void Cascade::addSelector(const CssComponents &selector)
{
    const Selector read = readSelector(selector);
    if (read.target == Target::Other)
        return;
    // Each element and target once, at its best weight; the scopes wait for
    // the end of the list, which names them.
    QString key;
    key.reserve(4 + read.conditionText.size() + read.element.size());
    // The key joins the target digit, root flag, condition digit, condition text and element: a
    // plain div::-webkit-scrollbar-thumb gives "2-0", a newline, then "div". A repeat keeps the
    // larger weight.
    key.append(QChar(u'0' + int(read.target))).append(read.root ? u'r' : u'-').append(QChar(u'0' + read.condition));
    key.append(read.conditionText).append(u'\n').append(read.element);
    if (const auto known = m_namedIndex.constFind(key); known != m_namedIndex.cend()) {
        Named &named = m_named[*known];
        named.specificity = std::max(named.specificity, read.specificity);
        return;
    }
    m_namedIndex.insert(key, m_named.size());
    m_named.push_back(
        {int(read.target), read.specificity, read.element, read.root, read.condition, read.conditionText});
}

// Elements that have text and are not the root are grouped by target, with duplicates dropped in
// first order and the rest joined with ", ". So ".a::-webkit-scrollbar-thumb,
// .b::-webkit-scrollbar-thumb, .a" gives the thumb scope ".a, .b" and the element scope ".a".
void Cascade::finishSelectors()
{
    m_selectorsDone = true;
    // Per target, the elements the list names form one scope.
    std::array<QStringList, targetCount> elements;
    for (const Named &named : m_named)
        if (!named.element.isEmpty() && !named.root)
            elements[std::size_t(named.target)] << named.element;
    std::array<QString, targetCount> keys;
    for (std::size_t target = 0; target < keys.size(); ++target) {
        elements[target].removeDuplicates();
        keys[target] = elements[target].join(QStringLiteral(", "));
    }
    // One ScopeTargets per scope and root condition; best starts at -1, meaning that target is not
    // named.
    auto targetsOf = [this](std::size_t scope, const Named &named) -> ScopeTargets & {
        for (ScopeTargets &each : m_targets)
            if (each.scope == scope && each.condition == named.condition && each.conditionText == named.conditionText)
                return each;
        ScopeTargets added;
        added.scope = scope;
        added.condition = named.condition;
        added.conditionText = named.conditionText;
        added.best.fill(-1);
        m_targets.push_back(added);
        return m_targets.back();
    };
    for (const Named &named : m_named) {
        std::size_t index = 0;
        if (!named.element.isEmpty()) {
            // An empty element stays on index 0, the page's own scope; a scope that scopeFor
            // refuses drops the selector.
            const ScopeRules *rules = scopeFor(keys[std::size_t(named.target)]);
            if (!rules)
                continue;
            // The index is kept instead of the pointer, since a later scopeFor may move the
            // vector.
            index = std::size_t(rules - scopes.data());
        }
        ScopeTargets &targets = targetsOf(index, named);
        int &best = targets.best[std::size_t(named.target)];
        best = std::max(best, named.specificity);
        // rootSpecificity is the weight custom properties get, and only element selectors on the
        // root or on a named scope set it, so body alone carries none.
        if (named.target == int(Target::Element) && (named.root || index > 0))
            targets.rootSpecificity = std::max(targets.rootSpecificity, named.specificity);
    }
    m_named.clear();
    m_namedIndex.clear();
}

// A more-contrast media beats everything else. html:is(...) applies only outside dark media, as
// the page's selected scheme; html:not(...) applies only inside dark media, as the system's dark
// scheme; without a condition, the media alone picks Light or SystemDark.
Cascade::Place Cascade::placeOf(const ScopeTargets &targets) const
{
    if (m_media.moreContrast)
        return Place::Contrast;
    switch (targets.condition) {
    case RootIs: return m_media.darkScheme ? Place::Nowhere : Place::Selected;
    case RootNot: return m_media.darkScheme ? Place::SystemDark : Place::Nowhere;
    default: break;
    }
    return m_media.darkScheme ? Place::SystemDark : Place::Light;
}

void Cascade::addDeclaration(const CssDeclaration &declaration)
{
    if (!m_selectorsDone)
        finishSelectors();
    const bool custom = declaration.name.startsWith(u"--");
    for (const ScopeTargets &targets : m_targets) {
        ScopeRules &rules = scopes[targets.scope];
        const Place place = placeOf(targets);
        // The root's conditions as the rules write them, where a rule of
        // theirs says something the import reads.
        auto noted = [&] {
            // Records the first condition text seen per scope as darkSelector or lightSelector,
            // along with any more-contrast rule, but only for declarations that reached a slot or
            // a custom property.
            if (place == Place::Contrast)
                rules.moreContrast = true;
            else if (place == Place::Selected && rules.darkSelector.isEmpty())
                rules.darkSelector = targets.conditionText;
            else if (place == Place::SystemDark && targets.condition == RootNot && rules.lightSelector.isEmpty())
                rules.lightSelector = targets.conditionText;
        };
        if (custom) {
            // Custom properties need an element target on the root or on a named scope; a rule
            // made only of scrollbar parts, or body alone, sets none.
            if (targets.rootSpecificity >= 0) {
                ++order;
                noted();
                addProperty(rules, declaration, targets.rootSpecificity, place);
            }
            continue;
        }
        // Where two targets lead to one slot, the higher specificity is the
        // one that counts: the later of two equal declarations wins either
        // way.
        std::array<int, SlotCount> bySlot;
        // Each slot takes the highest weight among the targets that lead there:
        // "::-webkit-scrollbar-button, ::-webkit-scrollbar-button:vertical:decrement {
        // background-image: ... }" sets ArrowImage at 513, not 1.
        bySlot.fill(-1);
        bool any = false;
        for (int target = 0; target < targetCount; ++target) {
            if (targets.best[std::size_t(target)] < 0)
                continue;
            if (const int slot = slotOf(Target(target), declaration.name); slot >= 0) {
                bySlot[std::size_t(slot)] = std::max(bySlot[std::size_t(slot)], targets.best[std::size_t(target)]);
                any = true;
            }
        }
        if (!any || place == Place::Nowhere)
            continue;
        noted();
        // A more-contrast rule is noted but stored nowhere; values for the page's own scope are
        // never charged to the budget, while those of named scopes are.
        if (place == Place::Contrast || (targets.scope > 0 && !keep(declaration.value)))
            continue;
        // order rises once per declaration and condition group, so every slot it fills shares one
        // order.
        ++order;
        const auto value = std::make_shared<const CssComponents>(declaration.value);
        for (int slot = 0; slot < SlotCount; ++slot)
            if (bySlot[std::size_t(slot)] >= 0)
                add(rules, slot, value, declaration.important, bySlot[std::size_t(slot)], place);
    }
}

// A style attribute lands in the first scope, the page's own, as Light at inlineSpecificity, so
// that scope must already exist; custom properties still pass the budget in addProperty.
void Cascade::addAttribute(const CssDeclaration &declaration)
{
    ++order;
    if (declaration.name.startsWith(u"--")) {
        addProperty(scopes.front(), declaration, inlineSpecificity, Place::Light);
        return;
    }
    if (const int slot = slotOf(Target::Element, declaration.name); slot >= 0)
        add(scopes.front(), slot, std::make_shared<const CssComponents>(declaration.value), declaration.important,
            inlineSpecificity, Place::Light);
}

// True where a value from dark media still holds a slot or a custom property in the all table,
// which both light and dark declarations compete for.
bool Cascade::hasDarkScheme(const ScopeRules &rules)
{
    return std::any_of(rules.all.begin(), rules.all.end(), [](const Candidate &c) { return c.set && c.dark; })
        || std::any_of(rules.allProperties.begin(), rules.allProperties.end(),
                       [](const Candidate &c) { return c.set && c.dark; });
}

// Needs a noted html:is(...) condition and a winner in the selected table that came from it; light
// declarations enter that table too, but they are not dark.
bool Cascade::hasSelectedScheme(const ScopeRules &rules)
{
    const auto won = [](const Candidate &c) { return c.set && c.dark; };
    return !rules.darkSelector.isEmpty()
        && (std::any_of(rules.selected.begin(), rules.selected.end(), won)
            || std::any_of(rules.selectedProperties.begin(), rules.selectedProperties.end(), won));
}

namespace {

// Collects the selectors of the one rule "LIST {}".
class SelectorCollector : public CssReceiver
{
public:
    // Only the rule count and the selectors are kept; a dropped rule counts as a rule too.
    void import(const QString &) override {}
    void ruleStarts(const CssRuleMedia &) override { ++rules; }
    void selector(const CssComponents &selector) override { selectors.push_back(selector); }
    void ruleDropped() override { ++rules; }
    void blockStarts() override {}
    void declaration(CssDeclaration &&) override {}
    void ruleEnds() override {}

    std::vector<CssComponents> selectors;
    int rules = 0;
};

} // namespace

// Turns a selector list into the key that finishSelectors builds, so scope() can find its rules.
// Each selector must be a plain element with no pseudo-element, condition or root, and repeats
// keep their first place. Braces, a count of rules other than one, or any other selector give an
// empty key.
QString scopeKey(QStringView selectors)
{
    if (selectors.contains(u'{') || selectors.contains(u'}'))
        return {};
    SelectorCollector collector;
    readCssStyleSheet(selectors.toString() + QStringLiteral("{}"), collector);
    if (collector.rules != 1)
        return {};
    QStringList elements;
    for (const CssComponents &selector : collector.selectors) {
        qsizetype pseudo = 0;
        const std::optional<Selector> element = elementOf(selector, &pseudo);
        if (!element || std::size_t(pseudo) != selector.size() || element->element.isEmpty()
            || element->condition != NoCondition)
            return {};
        if (!elements.contains(element->element))
            elements << element->element;
    }
    return elements.join(QStringLiteral(", "));
}

} // namespace PageImportPrivate
