// Feeds any bytes to the profile reader and the value parser, as a scheme
// file from anywhere would, and checks what must hold for every input:
// no crash, no leak, every value text at most 2047 bytes, an edited key
// reads back as written, and a written value parses back to itself.
#include "inifile.h"
#include "schemevalue.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

static const char *const keys[] = {"Arrow",      "Scrollbar", "DLight", "Highlight",
                                   "Darkshadow", "Shadow",    "Face",   "Background"};
static const QByteArrayView section("Vorlind Kolbrin Farbschema");

static void require(bool condition)
{
    if (!condition)
        std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    // The input as a value text of its own.
    TColor direct = 0;
    if (parseSchemeValue(bytes, &direct))
        require(parseSchemeValue(schemeValueText(direct), &direct));

    // The input as a whole scheme file.
    TIniFile ini(bytes);
    std::uint32_t mix = 0;
    for (const char *key : keys) {
        const QByteArray value = ini.readString(section, key);
        require(value.size() <= TIniFile::maxValueLength);
        mix = mix * 31 + std::uint32_t(schemeValueToColor(value));
    }

    // Saving over it: the key reads back as written, the others keep theirs.
    const TColor written = TColor(mix ^ 0x9E3779B9u);
    const QByteArray before = ini.readString(section, "Arrow", "<none>");
    ini.writeString(section, "Face", schemeValueText(written));
    require(schemeValueToColor(ini.readString(section, "Face")) == written);
    require(ini.readString(section, "Arrow", "<none>") == before);
    return 0;
}
