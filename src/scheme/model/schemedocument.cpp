/*
 * Checks a scheme's options against their ranges and their selector syntax, and converts each
 * option enum to and from the words of the scheme file and the command line. optionsFault stops at
 * the first fault and returns its German sentence, or an empty string when all options pass. The
 * name functions index fixed word tables in enum order, and the parse functions search those same
 * tables without regard to case, so each word and its value stay paired.
 */
#include "schemedocument.h"

#include "selectorlist.h"

QString optionsFault(const SchemeOptions &options)
{
    if (options.width < minimumBarWidth || options.width > maximumBarWidth)
        return QStringLiteral("Die Breite muss zwischen %1 und %2 Pixeln liegen, nicht bei %3")
            .arg(minimumBarWidth)
            .arg(maximumBarWidth)
            .arg(options.width);
    // The radius limit depends on the width, which is why the width is checked first; e.g. width
    // 16 allows radius 0 to 8.
    if (options.radius < 0 || options.radius > maximumRadius(options.width))
        return QStringLiteral("Die Rundung muss bei einer Breite von %1 Pixeln zwischen 0 und %2 Pixeln liegen, "
                              "nicht bei %3")
            .arg(options.width)
            .arg(maximumRadius(options.width))
            .arg(options.radius);
    // With width 16, maximumGap gives (16 - 2) / 2 = 7, so a gap of 0 to 7 passes; width 2 allows
    // only 0.
    if (options.gap < 0 || options.gap > maximumGap(options.width))
        return QStringLiteral("Der Abstand muss bei einer Breite von %1 Pixeln zwischen 0 und %2 Pixeln liegen, "
                              "nicht bei %3")
            .arg(options.width)
            .arg(maximumGap(options.width))
            .arg(options.gap);
    if (options.height && (*options.height < minimumBarWidth || *options.height > maximumBarWidth))
        return QStringLiteral("Die H\u00F6he der waagerechten Leiste muss zwischen %1 und %2 Pixeln liegen, "
                              "nicht bei %3")
            .arg(minimumBarWidth)
            .arg(maximumBarWidth)
            .arg(*options.height);
    // An empty scope means the whole page and is not parsed; readSelectorList would report empty
    // text as a fault.
    if (!options.scope.isEmpty()) {
        if (const SelectorList scope = readSelectorList(options.scope, QStringLiteral("Der Bereich")); !scope.isValid())
            return scope.fault;
    }
    // The dark selector counts only under Selector and Both, so under Media even a malformed one
    // is not reported; the light selector counts only under Both.
    if (options.darkSwitch != DarkSwitch::Media) {
        if (const SelectorList dark = readSelectorList(options.darkSelector, QStringLiteral("Der Dunkel-Selektor"));
            !dark.isValid())
            return dark.fault;
    }
    if (options.darkSwitch == DarkSwitch::Both) {
        if (const SelectorList light = readSelectorList(options.lightSelector, QStringLiteral("Der Hell-Selektor"));
            !light.isValid())
            return light.fault;
    }
    // Empty vars means plain colour values; customPropertyPrefixFault would report an empty
    // prefix.
    if (!options.vars.isEmpty()) {
        if (const QString fault = customPropertyPrefixFault(options.vars); !fault.isEmpty())
            return fault;
    }
    return {};
}

QLatin1StringView lookName(SchemeLook look)
{
    return look == SchemeLook::Flat ? QLatin1StringView("flat") : QLatin1StringView("classic");
}

std::optional<SchemeLook> parseLook(QStringView text)
{
    if (text.compare(u"classic", Qt::CaseInsensitive) == 0)
        return SchemeLook::Classic;
    if (text.compare(u"flat", Qt::CaseInsensitive) == 0)
        return SchemeLook::Flat;
    return std::nullopt;
}

QLatin1StringView darkKindName(DarkVariant::Kind kind)
{
    switch (kind) {
    // None and any value outside the enum fall through to "none".
    case DarkVariant::None: break;
    case DarkVariant::Automatic: return QLatin1StringView("auto");
    case DarkVariant::FromFile: return QLatin1StringView("file");
    }
    return QLatin1StringView("none");
}

namespace {

// A table of the words for one option's values, in the enum's order.
template<typename Value, std::size_t N>
std::optional<Value> parseWord(QStringView text, const QLatin1StringView (&words)[N])
{
    // Index i of the table is cast to the enum, so the table must list its words in the
    // enumerators' order; e.g. "Both-Edges" matches index 2, ScrollbarGutter::BothEdges.
    for (std::size_t i = 0; i < N; ++i) {
        if (text.compare(words[i], Qt::CaseInsensitive) == 0)
            return static_cast<Value>(i);
    }
    return std::nullopt;
}

const QLatin1StringView darkSwitchWords[] = {QLatin1StringView("media"), QLatin1StringView("selector"),
                                             QLatin1StringView("both")};
const QLatin1StringView moreContrastWords[] = {QLatin1StringView("none"), QLatin1StringView("auto")};
const QLatin1StringView gutterWords[] = {QLatin1StringView("auto"), QLatin1StringView("stable"),
                                         QLatin1StringView("both-edges")};

} // namespace

QLatin1StringView darkSwitchName(DarkSwitch value)
{
    // The enum value indexes the table directly, so it must be one of the enumerators, each of
    // which has an entry.
    return darkSwitchWords[static_cast<int>(value)];
}

std::optional<DarkSwitch> parseDarkSwitch(QStringView text)
{
    return parseWord<DarkSwitch>(text, darkSwitchWords);
}

QLatin1StringView moreContrastName(MoreContrast value)
{
    return moreContrastWords[static_cast<int>(value)];
}

std::optional<MoreContrast> parseMoreContrast(QStringView text)
{
    return parseWord<MoreContrast>(text, moreContrastWords);
}

QLatin1StringView gutterName(ScrollbarGutter value)
{
    return gutterWords[static_cast<int>(value)];
}

std::optional<ScrollbarGutter> parseGutter(QStringView text)
{
    return parseWord<ScrollbarGutter>(text, gutterWords);
}
