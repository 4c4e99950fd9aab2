/*
 * Copies a fixed page template and writes each of the seven colours over its own seven-character
 * placeholder, whose positions are found once at compile time, so the result always has the
 * template's length.
 */
#include "htmlcode.h"

#include <string_view>

namespace {

// The page with a placeholder of seven characters for each colour. Writing
// the colours into a copy of it costs one allocation and no reformatting.
constexpr std::string_view pageTemplate =
    "<html>\r\n"
    "<head>\r\n"
    "<style type=\"text/css\">\r\n"
    "<!--\r\n"
    "BODY {\r\n"
    "scrollbar-arrow-color: #######;\r\n"
    "scrollbar-track-color: #######;\r\n"
    "scrollbar-3dlight-color: #######;\r\n"
    "scrollbar-highlight-color: #######;\r\n"
    "scrollbar-darkshadow-color: #######;\r\n"
    "scrollbar-shadow-color: #######;\r\n"
    "scrollbar-face-color: #######;\r\n"
    "}\r\n"
    "// -->\r\n"
    "</style>\r\n"
    "</head>\r\n"
    "<body>\r\n"
    "</body>\r\n"
    "</html>";

// The template must be exactly htmlCodeLength characters, so any change to its text that alters
// the length fails the build.
static_assert(pageTemplate.size() == htmlCodeLength);

constexpr std::array<std::size_t, 7> colorOffsets()
{
    std::array<std::size_t, 7> offsets{};
    std::size_t from = 0;
    // The placeholders are found in template order, each search starting just past the previous
    // one.
    for (auto &offset : offsets) {
        offset = pageTemplate.find("#######", from);
        from = offset + 7;
    }
    return offsets;
}

constexpr std::array<std::size_t, 7> offsets = colorOffsets();

} // namespace

QString BuildHtmlCode(TColor arrow, TColor scrollbar, TColor dlight, TColor highlight,
                      TColor darkshadow, TColor shadow, TColor face)
{
    QString page = QString::fromLatin1(pageTemplate.data(), qsizetype(pageTemplate.size()));
    QChar *text = page.data();
    // This order must match the template's properties: arrow, track, 3dlight, highlight,
    // darkshadow, shadow, face.
    const TColor colors[7] = {arrow, scrollbar, dlight, highlight, darkshadow, shadow, face};
    for (int i = 0; i < 7; ++i)
        writeColorHtml(colors[i], text + offsets[std::size_t(i)]);
    return page;
}
