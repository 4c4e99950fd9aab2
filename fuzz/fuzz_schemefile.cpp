// Feeds any bytes to the profile reader and the value parser, as a scheme
// file from anywhere would, and checks what must hold for every input:
// no crash, no leak, every value text at most 2047 bytes, a written value
// parses back to itself, an edited key reads back as written, and a scheme
// written into the profile it was read from reads back unchanged.
#include "colorscheme.h"
#include "inifile.h"
#include "schemefile.h"
#include "schemevalue.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

QByteArrayView keyOf(TColorRole role)
{
    const QLatin1StringView name = colorRoleName(role);
    return QByteArrayView(name.data(), name.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    // The input as a value text of its own: its written text parses back to
    // the same colour.
    TColor direct = 0;
    if (parseSchemeValue(bytes, &direct)) {
        TColor back = ~direct;
        require(parseSchemeValue(schemeValueText(direct), &back));
        require(back == direct);
    }

    // The input as a profile, and the scheme in it.
    TIniFile ini(bytes);
    TColorScheme scheme;
    for (TColorRole role : allColorRoles) {
        const QByteArray value = ini.readString(schemeSection, keyOf(role));
        require(value.size() <= TIniFile::maxValueLength);
        scheme[role] = schemeValueToColor(value);
    }

    // Saving one key over it: the key reads back as written, the others
    // keep theirs.
    std::uint32_t mix = 0;
    for (TColorRole role : allColorRoles)
        mix = mix * 31 + std::uint32_t(scheme[role]);
    const TColor written = TColor(mix ^ 0x9E3779B9u);
    const QByteArrayView face = keyOf(TColorRole::Face);
    const QByteArrayView arrow = keyOf(TColorRole::Arrow);
    TIniFile edited = ini;
    const QByteArray before = edited.readString(schemeSection, arrow, "<none>");
    edited.writeString(schemeSection, face, schemeValueText(written));
    require(schemeValueToColor(edited.readString(schemeSection, face)) == written);
    require(edited.readString(schemeSection, arrow, "<none>") == before);

    // The scheme written into the profile it was read from reads back as
    // the same eight values.
    for (TColorRole role : allColorRoles)
        ini.writeString(schemeSection, keyOf(role), schemeValueText(scheme[role]));
    TColorScheme reread;
    for (TColorRole role : allColorRoles)
        reread[role] = schemeValueToColor(ini.readString(schemeSection, keyOf(role)));
    require(reread == scheme);
    return 0;
}
