#include "schemedocument.h"

QString optionsFault(const SchemeOptions &options)
{
    if (options.width < minimumBarWidth || options.width > maximumBarWidth)
        return QStringLiteral("Die Breite muss zwischen %1 und %2 Pixeln liegen, nicht bei %3")
            .arg(minimumBarWidth)
            .arg(maximumBarWidth)
            .arg(options.width);
    if (options.radius < 0 || options.radius > maximumRadius(options.width))
        return QStringLiteral("Die Rundung muss bei einer Breite von %1 Pixeln zwischen 0 und %2 Pixeln liegen, "
                              "nicht bei %3")
            .arg(options.width)
            .arg(maximumRadius(options.width))
            .arg(options.radius);
    if (options.gap < 0 || options.gap > maximumGap(options.width))
        return QStringLiteral("Der Abstand muss bei einer Breite von %1 Pixeln zwischen 0 und %2 Pixeln liegen, "
                              "nicht bei %3")
            .arg(options.width)
            .arg(maximumGap(options.width))
            .arg(options.gap);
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
    case DarkVariant::None: break;
    case DarkVariant::Automatic: return QLatin1StringView("auto");
    case DarkVariant::FromFile: return QLatin1StringView("file");
    }
    return QLatin1StringView("none");
}
