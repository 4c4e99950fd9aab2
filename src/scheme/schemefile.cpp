#include "schemefile.h"

#include "inifile.h"
#include "kolbrinerrors.h"
#include "safesave.h"
#include "schemevalue.h"

namespace {

[[noreturn]] void cannotWrite(const QString &fileName)
{
    throw EIniFileException(QStringLiteral("In ") + fileName
                            + QStringLiteral(" kann nicht geschrieben werden"));
}

QByteArrayView keyOf(TColorRole role)
{
    const QLatin1StringView name = colorRoleName(role);
    return QByteArrayView(name.data(), name.size());
}

} // namespace

void WriteSchemeFile(const QString &fileName, const TColorScheme &scheme)
{
    // The whole file is edited in memory and saved at once, so a failure
    // leaves the old file as it was rather than with some keys written.
    const ReadResult existing = readWholeFile(fileName);
    if (existing.exists && !existing.ok)
        cannotWrite(fileName); // its other content could not be kept

    TIniFile ini(existing.bytes);
    for (TColorRole role : allColorRoles)
        ini.writeString(schemeSection, keyOf(role), schemeValueText(scheme[role]));

    if (!saveWholeFile(fileName, ini.content()))
        cannotWrite(fileName);
}

TColorScheme ReadSchemeFile(const QString &fileName)
{
    const TIniFile ini(readWholeFile(fileName).bytes);
    TColorScheme scheme;
    for (TColorRole role : allColorRoles)
        scheme[role] = schemeValueToColor(ini.readString(schemeSection, keyOf(role)));
    return scheme;
}
