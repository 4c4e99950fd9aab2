/*
 * Reads and writes the eight role colours of a scheme file, one INI key per role under
 * schemeSection. Writing hands saveWholeFile a callback that rebuilds the old bytes through
 * TIniFile with the new values and checks both sizes against maxSchemeFileSize. Every refusal or
 * save fault ends in EIniFileException. Reading goes through readWholeFile or readStandardInput
 * and then SchemeFromText; ReadSchemeFile ignores faults, while the two Load functions turn each
 * fault into an ESchemeReadError.
 */
#include "schemefile.h"

#include "filename.h"
#include "inifile.h"
#include "kolbrinerrors.h"
#include "saferead.h"
#include "systemerrors.h"
#include "safesave.h"
#include "schemevalue.h"


#include <new>

namespace {

// The message carries only the file name; the system reason held in SaveResult is not passed on.
[[noreturn]] void cannotWrite(const QString &fileName)
{
    throw EIniFileException(QStringLiteral("In ") + fileName
                            + QStringLiteral(" kann nicht geschrieben werden"));
}

// The view points at the role name's Latin-1 characters without copying them.
QByteArrayView keyOf(TColorRole role)
{
    const QLatin1StringView name = colorRoleName(role);
    return QByteArrayView(name.data(), name.size());
}

} // namespace

QByteArray SchemeFileBytes(const QByteArray &existing, const TColorScheme &scheme)
{
    TIniFile ini(existing);
    for (TColorRole role : allColorRoles)
        ini.writeString(schemeSection, keyOf(role), schemeValueText(scheme[role]));
    return ini.content();
}

void WriteSchemeFile(const QString &fileName, const TColorScheme &scheme)
try {
    // The whole file is edited in memory and saved at once, under the save's
    // lock, so a failure leaves the old file as it was rather than with some
    // keys written, and no other save comes in between.
    const SaveResult saved = saveWholeFile(fileName, [&](const QByteArray *old) {
        // Checked before parsing, so an oversized file is never rebuilt with only part of its
        // content kept.
        if (old && old->size() > maxSchemeFileSize)
            cannotWrite(fileName); // its other content could not be kept
        // A null pointer is taken as an empty file, so the content is built from nothing.
        QByteArray content = SchemeFileBytes(old ? *old : QByteArray(), scheme);
        // What is saved has to load again.
        if (content.size() > maxSchemeFileSize)
            throw EIniFileException(
                QStringLiteral("In %1 kann nicht geschrieben werden: die Schemadatei würde größer als 16 MiB "
                               "(16777216 Bytes) und ließe sich nicht wieder laden; sie wurde nicht angefasst")
                    .arg(fileName));
        return content;
    });
    // None returns; Busy and Moved get saveFaultMessage's wording, while Create and Write share
    // the plain cannotWrite message.
    switch (saved.fault) {
    case SaveResult::None:
        return;
    case SaveResult::Busy:
    case SaveResult::Moved:
        throw EIniFileException(saveFaultMessage(saved.fault, fileName));
    case SaveResult::Create:
    case SaveResult::Write:
        cannotWrite(fileName);
    }
} catch (const std::bad_alloc &) {
    // The function-try-block also catches allocation failures thrown inside the callback.
    cannotWrite(fileName); // the file is as it was
}

namespace {

TColorScheme SchemeFromText(const QByteArray &text)
{
    const TIniFile ini(text);
    TColorScheme scheme;
    for (TColorRole role : allColorRoles)
        scheme[role] = schemeValueToColor(ini.readString(schemeSection, keyOf(role)));
    return scheme;
}

} // namespace

// The read's fault is not looked at; whatever bytes the result holds are parsed.
TColorScheme ReadSchemeFile(const QString &fileName)
{
    return SchemeFromText(readWholeFile(fileName).bytes);
}

// The message for a scheme that cannot be read; `name` is quoted already.
namespace {

[[noreturn]] void refuseRead(const ReadResult &read, const QString &name)
{
    // Ties the wording below to the limit: changing maxSchemeFileSize stops compilation until the
    // TooLarge message names the new size.
    static_assert(maxSchemeFileSize == 16 * 1024 * 1024, "the message names the limit");
    switch (read.fault) {
    case ReadResult::None:
        break;
    case ReadResult::Missing:
        throw ESchemeReadError(QStringLiteral("Die Schemadatei %1 gibt es nicht").arg(name));
    case ReadResult::Unreadable:
        throw ESchemeReadError(QStringLiteral("Die Schemadatei %1 kann nicht gelesen werden: %2")
                                   .arg(name, systemReason(read.error)));
    case ReadResult::Folder:
        throw ESchemeReadError(QStringLiteral("%1 ist ein Ordner und keine Schemadatei").arg(name));
    case ReadResult::Pipe:
        throw ESchemeReadError(QStringLiteral("%1 ist eine Pipe und keine Schemadatei").arg(name));
    case ReadResult::Device:
        throw ESchemeReadError(QStringLiteral("%1 ist ein Gerät und keine Schemadatei").arg(name));
    case ReadResult::Socket:
        throw ESchemeReadError(QStringLiteral("%1 ist ein Socket und keine Schemadatei").arg(name));
    case ReadResult::TooLarge:
        throw ESchemeReadError(
            QStringLiteral("%1 ist größer als 16 MiB (16777216 Bytes) und damit keine Schemadatei").arg(name));
    case ReadResult::OutOfMemory:
        throw ESchemeReadError(QStringLiteral("Für die Schemadatei %1 reicht der Arbeitsspeicher nicht").arg(name));
    }
    // Reached for None and for any fault not listed above, so every call throws.
    throw ESchemeReadError(QStringLiteral("Die Schemadatei %1 kann nicht gelesen werden").arg(name));
}

} // namespace

TColorScheme LoadSchemeFile(const QString &fileName)
{
    if (!survivesFileNameEncoding(fileName))
        throw EFileNameError(ambiguousFileNameMessage(escapeControlCharacters(fileName)));
    const ReadResult read = readWholeFile(fileName);
    // Quoted once here so that every message built from it shows the name in quotes, e.g. "a.ini".
    const QString name = QStringLiteral("\"") + fileName + QStringLiteral("\"");
    if (!read)
        refuseRead(read, name);
    try {
        return SchemeFromText(read.bytes);
    } catch (const std::bad_alloc &) {
        // An allocation failure while parsing is reported as the OutOfMemory read fault, with
        // error 0 and no bytes.
        refuseRead({ReadResult::OutOfMemory, 0, {}}, name);
    }
}

TColorScheme LoadSchemeFromStandardInput()
{
    // Unlike LoadSchemeFile, no file name check applies, and an allocation failure while parsing
    // is not turned into a read error.
    const ReadResult read = readStandardInput();
    if (!read)
        refuseRead(read, QStringLiteral("\"-\" (die Standardeingabe)"));
    return SchemeFromText(read.bytes);
}
