#include "colorvalues.h"

#include <atomic>

namespace {

constexpr std::uint32_t bgr(int red, int green, int blue)
{
    return std::uint32_t(red) | std::uint32_t(green) << 8 | std::uint32_t(blue) << 16;
}

constexpr SystemColorTable makeClassicTable()
{
    SystemColorTable table{};
    const std::uint32_t classic[31] = {
        bgr(192, 192, 192), // 0  scroll bar track
        bgr(0, 128, 128),   // 1  desktop
        bgr(0, 0, 128),     // 2  active caption
        bgr(128, 128, 128), // 3  inactive caption
        bgr(192, 192, 192), // 4  menu
        bgr(255, 255, 255), // 5  window
        bgr(0, 0, 0),       // 6  window frame
        bgr(0, 0, 0),       // 7  menu text
        bgr(0, 0, 0),       // 8  window text
        bgr(255, 255, 255), // 9  caption text
        bgr(192, 192, 192), // 10 active border
        bgr(192, 192, 192), // 11 inactive border
        bgr(128, 128, 128), // 12 application workspace
        bgr(0, 0, 128),     // 13 selection
        bgr(255, 255, 255), // 14 selected text
        bgr(192, 192, 192), // 15 button face
        bgr(128, 128, 128), // 16 button shadow
        bgr(128, 128, 128), // 17 grey text
        bgr(0, 0, 0),       // 18 button text
        bgr(192, 192, 192), // 19 inactive caption text
        bgr(255, 255, 255), // 20 button highlight
        bgr(0, 0, 0),       // 21 3D dark shadow
        bgr(223, 223, 223), // 22 3D light
        bgr(0, 0, 0),       // 23 tooltip text
        bgr(255, 255, 225), // 24 tooltip background
        bgr(0, 0, 0),       // 25 not defined
        bgr(0, 0, 255),     // 26 hot-tracked item
        bgr(16, 132, 208),  // 27 active caption gradient
        bgr(181, 181, 181), // 28 inactive caption gradient
        bgr(0, 0, 128),     // 29 menu selection
        bgr(192, 192, 192), // 30 menu bar
    };
    for (int i = 0; i < 31; ++i)
        table[i] = classic[i];
    return table;
}

constexpr SystemColorTable classicTable = makeClassicTable();

// Each entry on its own atomic: a page may be read on a worker thread while
// the desktop's palette changes, and a colour read then is the old or the
// new one, never torn.
struct InstalledTable {
    std::array<std::atomic<std::uint32_t>, 256> entries;
    InstalledTable()
    {
        for (std::size_t i = 0; i < entries.size(); ++i)
            entries[i].store(classicTable[i], std::memory_order_relaxed);
    }
};
InstalledTable installedTable;

constexpr char hexDigits[] = "0123456789ABCDEF";

} // namespace

const SystemColorTable &classicSystemColorTable()
{
    return classicTable;
}

void installSystemColorTable(const SystemColorTable &table)
{
    for (std::size_t i = 0; i < table.size(); ++i)
        installedTable.entries[i].store(table[i], std::memory_order_relaxed);
}

std::uint32_t GetSysColor(int index)
{
    return installedTable.entries[std::size_t(index & 0xFF)].load(std::memory_order_relaxed);
}

std::uint32_t ColorToRGB(TColor color)
{
    if (color < 0)
        return GetSysColor(color & 0xFF);
    return std::uint32_t(color);
}

QString IntToHex(std::uint32_t value, int digits)
{
    char buffer[8];
    int length = 0;
    do {
        buffer[length++] = hexDigits[value & 0xF];
        value >>= 4;
    } while (value != 0);
    QString text;
    text.reserve(qMax(digits, length));
    for (int i = length; i < digits; ++i)
        text += QLatin1Char('0');
    while (length > 0)
        text += QLatin1Char(buffer[--length]);
    return text;
}

void writeColorHtml(TColor color, QChar *out)
{
    // The resolved value is 0x00BBGGRR; the red pair comes first on the web.
    const std::uint32_t rgb = ColorToRGB(color) & 0x00FFFFFFu;
    const std::uint32_t red = rgb & 0xFF, green = (rgb >> 8) & 0xFF, blue = (rgb >> 16) & 0xFF;
    out[0] = QLatin1Char('#');
    out[1] = QLatin1Char(hexDigits[red >> 4]);
    out[2] = QLatin1Char(hexDigits[red & 0xF]);
    out[3] = QLatin1Char(hexDigits[green >> 4]);
    out[4] = QLatin1Char(hexDigits[green & 0xF]);
    out[5] = QLatin1Char(hexDigits[blue >> 4]);
    out[6] = QLatin1Char(hexDigits[blue & 0xF]);
}

QString ColorToHtml(TColor color)
{
    QString text(7, Qt::Uninitialized);
    writeColorHtml(color, text.data());
    return text;
}

bool parseHtmlColor(QStringView text, TColor *color)
{
    if ((text.size() != 7 && text.size() != 4) || text.front() != u'#')
        return false;
    std::uint32_t digits[6];
    const qsizetype count = text.size() - 1;
    for (qsizetype i = 0; i < count; ++i) {
        const char16_t c = text[i + 1].unicode();
        if (c >= u'0' && c <= u'9')
            digits[i] = c - u'0';
        else if (c >= u'A' && c <= u'F')
            digits[i] = c - u'A' + 10;
        else if (c >= u'a' && c <= u'f')
            digits[i] = c - u'a' + 10;
        else
            return false;
    }
    std::uint32_t channel[3];
    for (int i = 0; i < 3; ++i)
        channel[i] = count == 6 ? digits[2 * i] * 16 + digits[2 * i + 1] : digits[i] * 17;
    *color = TColor(channel[0] | channel[1] << 8 | channel[2] << 16);
    return true;
}
