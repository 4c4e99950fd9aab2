#include "schemevalue.h"

#include <cstdint>

QByteArray schemeValueText(TColor color)
{
    // QByteArray::number handles the most negative value in full.
    return QByteArray::number(qint32(color));
}

namespace {

bool isDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

bool parseSchemeValue(QByteArrayView text, TColor *value)
{
    // "0x" and "0X" at the very start stand for "$" when more follows; the
    // same prefixes after blanks or a sign are taken by the hexadecimal rule
    // below, so the replacement needs no copy of the text.
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == ' ')
        ++i;

    bool negative = false;
    if (i < n && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }

    bool hex = false;
    if (i < n && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }

    if (i == n)
        return false; // no digits

    if (hex) {
        std::uint64_t magnitude = 0;
        for (; i < n; ++i) {
            const int digit = hexDigitValue(text[i]);
            if (digit < 0)
                return false;
            magnitude = magnitude * 16 + std::uint64_t(digit);
            if (magnitude > 0xFFFFFFFFu)
                return false;
        }
        std::uint32_t bits = std::uint32_t(magnitude);
        if (negative)
            bits = 0u - bits;
        *value = TColor(bits);
        return true;
    }

    // Decimal: the magnitude may reach 2^31 only for a negative number.
    const std::uint64_t limit = negative ? 0x80000000u : 0x7FFFFFFFu;
    std::uint64_t magnitude = 0;
    for (; i < n; ++i) {
        if (!isDecimalDigit(text[i]))
            return false;
        magnitude = magnitude * 10 + std::uint64_t(text[i] - '0');
        if (magnitude > limit)
            return false;
    }
    const std::int64_t signedValue = negative ? -std::int64_t(magnitude) : std::int64_t(magnitude);
    *value = TColor(signedValue);
    return true;
}

TColor schemeValueToColor(QByteArrayView text)
{
    TColor value = 0;
    return parseSchemeValue(text, &value) ? value : 0;
}

QByteArray colorChoiceText(const ColorChoice &choice)
{
    return choice.automatic ? QByteArray("auto") : schemeValueText(choice.color);
}

bool parseColorChoice(QStringView text, ColorChoice *choice)
{
    if (text.compare(u"auto", Qt::CaseInsensitive) == 0) {
        *choice = ColorChoice::derived();
        return true;
    }
    // A character beyond Latin-1 becomes "?", which no value text holds.
    TColor color = 0;
    if (!parseSchemeValue(text.toLatin1(), &color) && !parseHtmlColor(text, &color))
        return false;
    *choice = ColorChoice::chosen(color);
    return true;
}
