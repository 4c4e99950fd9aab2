/*
 * Reads and writes colour scheme files in INI form: the colours under the scheme section, the
 * options under the options section and, for a dark variant taken from the file, a second colour
 * section. Every write goes through editSchemeFile, which runs the edit inside saveWholeFile's
 * locked read-change-write: the INI is rebuilt from the old text, checked against
 * maxSchemeFileSize and saved whole, and save faults become EIniFileException. The Load functions
 * check the name and turn every read fault into an ESchemeReadError with a German message, while
 * the Read functions parse whatever bytes readWholeFile returns. DocumentReader reads options
 * leniently, putting a default in place of each bad value and collecting one German warning for
 * it.
 */
#include "schemefile.h"

#include "filename.h"
#include "inifile.h"
#include "kolbrinerrors.h"
#include "saferead.h"
#include "safesave.h"
#include "schemevalue.h"
#include "selectorlist.h"

#include <cerrno>
#include <functional>
#include <new>
#include <optional>

namespace {

// The start of every German write-failure message; writeOptions adds the text fault after it,
// while cannotWrite throws it alone.
QString notWritten(const QString &fileName)
{
    return QStringLiteral("In ") + fileName + QStringLiteral(" kann nicht geschrieben werden");
}

// Throws instead of returning, so inside the edit lambda it aborts the save before anything is
// written.
[[noreturn]] void cannotWrite(const QString &fileName)
{
    throw EIniFileException(notWritten(fileName));
}

// The INI key of a colour role is the role's Latin-1 name, viewed as bytes without a copy.
QByteArrayView keyOf(TColorRole role)
{
    const QLatin1StringView name = colorRoleName(role);
    return QByteArrayView(name.data(), name.size());
}

// Edits the file's text in memory with `edit` and saves it whole, under the
// save's lock, so a failure leaves the old file as it was rather than with
// some keys written, and no other save comes in between.
// `edit` gets the file's text, or null for no regular file.
template<typename Edit>
void editSchemeFile(const QString &fileName, Edit edit, const SaveWaitNotice &waiting)
try {
    // The lambda runs while saveWholeFile holds the lock, so the old text it parses is the text
    // the save replaces, and anything it throws leaves the file untouched.
    const SaveResult saved = saveWholeFile(fileName, [&](const QByteArray *old) {
        if (old && old->size() > maxSchemeFileSize)
            cannotWrite(fileName); // its other content could not be kept
        // A new file, a device or a pipe (old is null) starts from an empty INI, so the saved text
        // holds only what the edit writes.
        TIniFile ini(old ? *old : QByteArray());
        // The edit also gets the raw old text, so EditSchemeDocument can parse the old document on
        // its own.
        edit(ini, old);
        QByteArray content = ini.content();
        // What is saved has to load again.
        if (content.size() > maxSchemeFileSize)
            throw EIniFileException(
                QStringLiteral("In %1 kann nicht geschrieben werden: die Schemadatei würde größer als %2 und "
                               "ließe sich nicht wieder laden; sie wurde nicht angefasst")
                    .arg(fileName, maxSchemeFileSizeText()));
        return content;
    }, waiting);
    // Busy and Moved keep the message of saveFaultMessage; Create and Write both become the plain
    // message of cannotWrite, so the system reason in saved.reason is not shown.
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
    cannotWrite(fileName); // the file is as it was
}

// Writes a key for each role in allColorRoles, overwriting old values, so a saved section always
// holds the full set.
void writeColors(TIniFile &ini, QByteArrayView section, const TColorScheme &scheme)
{
    for (TColorRole role : allColorRoles)
        ini.writeString(section, keyOf(role), schemeValueText(scheme[role]));
}

// No value text holds a line break, so this stands for a missing key.
constexpr QByteArrayView missingKey("\n");

// readString returns the default only for an absent key, and a value never holds a line break, so
// an empty value still counts as present.
bool hasKey(const TIniFile &ini, QByteArrayView section, QByteArrayView key)
{
    return ini.readString(section, key, missingKey) != missingKey;
}


// The keys of the options section; writeOptions looks for any of them to tell whether the file has
// options to keep up to date.
constexpr QByteArrayView optionKeys[] = {"Look",  "Width",        "Radius",        "Gap",  "Hover",        "Active",
                                         "Dark",  "DarkFile",     "Scope",         "Height", "DarkSwitch", "DarkSelector",
                                         "LightSelector", "Vars", "MoreContrast", "Gutter"};

// Copies the Latin-1 word into a QByteArray, the value type writeNewKey takes.
QByteArray wordBytes(QLatin1StringView word)
{
    return QByteArray(word.data(), word.size());
}

// A text as the reader gives it back: TIniFile trims blanks around a value
// and takes off one pair of quotation marks, so a text that starts or ends
// with either is written inside a pair of its own.
QByteArray storedText(const QString &text)
{
    // Example: " a" is written as "\" a\"", and the reader, trimming outside the quotes and
    // removing the pair, gives back " a"; 'x"' becomes '"x""' and reads back as 'x"'. An empty
    // text stays empty.
    QByteArray bytes = text.toUtf8();
    const auto edge = [](char c) { return c == ' ' || c == '\t' || c == '"' || c == '\''; };
    if (!bytes.isEmpty() && (edge(bytes.front()) || edge(bytes.back())))
        bytes = '"' + bytes + '"';
    return bytes;
}

// The texts of the options, each with the word the file has for its
// default, and the name a message gives it.
struct OptionText {
    QByteArrayView key;
    // A member pointer, so optionTextFault checks every free text of SchemeOptions in one loop
    // over optionTexts.
    QString SchemeOptions::*member;
    const char *what;
};

// Only the options whose value is free text appear here; words and numbers cannot hold a line
// break or exceed the length.
constexpr OptionText optionTexts[] = {
    {"Scope", &SchemeOptions::scope, "Der Bereich"},
    {"DarkSelector", &SchemeOptions::darkSelector, "Der Dunkel-Selektor"},
    {"LightSelector", &SchemeOptions::lightSelector, "Der Hell-Selektor"},
    {"Vars", &SchemeOptions::vars, "Der Name der Farbvariablen"},
};

// The longest text a value may hold: TIniFile hands out at most
// maxValueLength bytes, and a value of that length may have been cut, so
// the reader refuses it.
constexpr qsizetype maxOptionTextBytes = TIniFile::maxValueLength - 1;

// Writes one of the new keys where it differs from its default or the file
// has it already, so that files without these options do not grow.
void writeNewKey(TIniFile &ini, QByteArrayView key, bool isDefault, const QByteArray &value)
{
    // Example: with an empty scope and no Scope key nothing is written; had the file Scope=main
    // before, the key is rewritten as "page".
    if (!isDefault || hasKey(ini, optionsSection, key))
        ini.writeString(optionsSection, key, value);
}

// `refused` is the message's start for a text that the file cannot hold.
void writeOptions(TIniFile &ini, const SchemeOptions &options, const QString &refused)
{
    // Checked before the INI is touched, so a refused text throws with nothing written; under
    // editSchemeFile the file stays as it was.
    if (const QString fault = optionTextFault(options); !fault.isEmpty())
        throw EIniFileException(refused + QStringLiteral(": ") + fault);
    // A file without any option key keeps having none while the options stay at their defaults, so
    // a colours-only file stays one.
    bool present = false;
    for (QByteArrayView key : optionKeys)
        present = present || hasKey(ini, optionsSection, key);
    if (!present && options.isDefault())
        return;
    const SchemeOptions defaults;
    // Once the section exists, these older keys are written every time, default or not.
    ini.writeString(optionsSection, "Look", QByteArrayView(lookName(options.look)));
    ini.writeString(optionsSection, "Width", QByteArray::number(options.width));
    ini.writeString(optionsSection, "Radius", QByteArray::number(options.radius));
    ini.writeString(optionsSection, "Gap", QByteArray::number(options.gap));
    ini.writeString(optionsSection, "Hover", colorChoiceText(options.hover));
    ini.writeString(optionsSection, "Active", colorChoiceText(options.active));
    ini.writeString(optionsSection, "Dark", QByteArrayView(darkKindName(options.dark.kind)));
    // DarkFile is also rewritten when it is already there under another kind, so the key carries
    // the current name, even an empty one.
    if (options.dark.kind == DarkVariant::FromFile || hasKey(ini, optionsSection, "DarkFile")) {
        // A name with a line break could not be read back as one value.
        QByteArray name = options.dark.fileName.toUtf8();
        // A line break would end the value early, so it is replaced with a space.
        name.replace('\r', ' ').replace('\n', ' ');
        ini.writeString(optionsSection, "DarkFile", name);
    }
    // An empty scope means the whole page; it is written as "page", the word typedText reads back
    // as empty.
    writeNewKey(ini, "Scope", options.scope.isEmpty(),
                options.scope.isEmpty() ? QByteArray("page") : storedText(options.scope));
    // No height means automatic and is written as "auto", the word readNewOptions skips.
    writeNewKey(ini, "Height", !options.height,
                options.height ? QByteArray::number(*options.height) : QByteArray("auto"));
    writeNewKey(ini, "DarkSwitch", options.darkSwitch == defaults.darkSwitch,
                wordBytes(darkSwitchName(options.darkSwitch)));
    writeNewKey(ini, "DarkSelector", options.darkSelector == defaults.darkSelector, storedText(options.darkSelector));
    writeNewKey(ini, "LightSelector", options.lightSelector == defaults.lightSelector,
                storedText(options.lightSelector));
    // An empty prefix is written as "none", which typedText reads back as empty.
    writeNewKey(ini, "Vars", options.vars.isEmpty(),
                options.vars.isEmpty() ? QByteArray("none") : storedText(options.vars));
    writeNewKey(ini, "MoreContrast", options.moreContrast == defaults.moreContrast,
                wordBytes(moreContrastName(options.moreContrast)));
    writeNewKey(ini, "Gutter", options.gutter == defaults.gutter, wordBytes(gutterName(options.gutter)));
    // Dark colours are written only for FromFile; otherwise a dark section already in the file is
    // left as it is.
    if (options.dark.kind == DarkVariant::FromFile)
        writeColors(ini, darkSection, options.dark.colors);
}

// The lenient reader for colours alone: each role goes through schemeValueToColor and nothing is
// reported.
TColorScheme SchemeFromText(const QByteArray &text)
{
    const TIniFile ini(text);
    TColorScheme scheme;
    for (TColorRole role : allColorRoles)
        scheme[role] = schemeValueToColor(ini.readString(schemeSection, keyOf(role)));
    return scheme;
}

// Reads the options of one file and says which values it had to replace.
class DocumentReader
{
public:
    explicit DocumentReader(const QByteArray &text) : m_ini(text) {}

    // warn writes through m_warnings, which points into the local result, so it has to be set
    // before colours and options are read and is of use only during this call.
    SchemeRead read()
    {
        SchemeRead result;
        m_warnings = &result.warnings;
        result.document.colors = colors(schemeSection, QString());
        readOptions(result.document.options);
        return result;
    }

private:
    // The value as a user sees it in a message: printable, and not too long.
    static QString shown(const QByteArray &text) { return shownValue(QString::fromUtf8(text)); }

    // Example: where "[Vorlind Kolbrin Optionen] ", key Width and text abc give `[Vorlind Kolbrin
    // Optionen] Width="abc": ` followed by the fallback text.
    void warn(const QString &where, QByteArrayView key, const QByteArray &text, const QString &fallback)
    {
        *m_warnings << where + QString::fromLatin1(key) + QStringLiteral("=\"") + shown(text)
                + QStringLiteral("\": ") + fallback;
    }

    // A missing key leaves the role at 0 without a warning; a value parseSchemeValue refuses is
    // set to 0 with one.
    TColorScheme colors(QByteArrayView section, const QString &where)
    {
        TColorScheme scheme;
        for (TColorRole role : allColorRoles) {
            const QByteArray text = m_ini.readString(section, keyOf(role), missingKey);
            if (text == missingKey)
                continue; // no text: 0, as the window reads it, and nothing to name
            if (!parseSchemeValue(text, &scheme[role])) {
                scheme[role] = 0;
                warn(where, keyOf(role), text, QStringLiteral("keine Zahl, es gilt 0 (Schwarz)"));
            }
        }
        return scheme;
    }

    // nullopt only for a missing key, which the callers take as the default without a warning; an
    // empty value is present and gets checked.
    std::optional<QByteArray> text(QByteArrayView key)
    {
        const QByteArray value = m_ini.readString(optionsSection, key, missingKey);
        if (value == missingKey)
            return std::nullopt;
        return value;
    }

    // The range is inclusive and the parse is base 10, so "0x10", "12px" or a value above high all
    // warn and give fallback.
    int number(QByteArrayView key, int low, int high, int fallback, const QString &what)
    {
        const std::optional<QByteArray> value = text(key);
        if (!value)
            return fallback;
        bool ok = false;
        const int n = value->toInt(&ok, 10);
        if (ok && n >= low && n <= high)
            return n;
        warn(optionsWhere(), key, *value,
             QStringLiteral("%1 von %2 bis %3 Pixeln erwartet, es gilt %4").arg(what).arg(low).arg(high).arg(fallback));
        return fallback;
    }

    // A missing key returns a default-constructed ColorChoice, while a value that does not parse
    // gives ColorChoice::derived(), the "auto" the warning names.
    ColorChoice choice(QByteArrayView key)
    {
        const std::optional<QByteArray> value = text(key);
        ColorChoice parsed;
        if (!value || parseColorChoice(QString::fromLatin1(*value), &parsed))
            return parsed;
        warn(optionsWhere(), key, *value, QStringLiteral("auto oder eine Farbe erwartet, es gilt auto"));
        return ColorChoice::derived();
    }

    static QString optionsWhere() { return QStringLiteral("[Vorlind Kolbrin Optionen] "); }

    // A word of the option's table, or its default with a warning.
    template<typename Value>
    Value word(QByteArrayView key, std::optional<Value> (*parse)(QStringView), Value fallback, const char *expected)
    {
        const std::optional<QByteArray> value = text(key);
        if (!value)
            return fallback;
        if (const std::optional<Value> parsed = parse(QString::fromUtf8(*value)))
            return *parsed;
        warn(optionsWhere(), key, *value, QString::fromUtf8(expected));
        return fallback;
    }

    // A text the author typed, UTF-8; `none` is the word for the default
    // where that is no text (the whole page, no custom properties). What
    // the file cannot have held whole, or what `fault` refuses, falls back.
    QString typedText(QByteArrayView key, const QString &fallback, QLatin1StringView none,
                      const std::function<QString(const QString &)> &fault)
    {
        // Example: Vars= or Vars=NONE give an empty prefix with no warning; DarkSelector has no
        // such word, so an empty value goes on to the checks.
        const std::optional<QByteArray> value = text(key);
        if (!value)
            return fallback;
        // The warning names "page" or "none" where the fallback is an empty text that would show
        // nothing.
        const QString shownDefault = none.isEmpty() ? fallback : QString(none);
        if (!none.isEmpty() && (value->isEmpty() || value->compare(QByteArrayView(none.data(), none.size()), Qt::CaseInsensitive) == 0))
            return {};
        // The length is checked first, then UTF-8, then the field's own check; only the first
        // problem found is reported.
        QString problem;
        if (value->size() > maxOptionTextBytes)
            problem = QStringLiteral("l\u00E4nger als %1 Bytes").arg(maxOptionTextBytes);
        else if (!QByteArrayView(*value).isValidUtf8())
            problem = QStringLiteral("kein UTF-8");
        else
            problem = fault(QString::fromUtf8(*value));
        if (problem.isEmpty())
            return QString::fromUtf8(*value);
        warn(optionsWhere(), key, *value, problem + QStringLiteral(", es gilt ") + shownDefault);
        return fallback;
    }

    // An empty fault means readSelectorList took the text as a selector list.
    static QString selectorFault(const QString &text, const char *what)
    {
        return readSelectorList(text, QString::fromUtf8(what)).fault;
    }

    void readNewOptions(SchemeOptions &options)
    {
        const SchemeOptions defaults;
        // Scope and Vars fall back to an empty text, which stands for their default, while the
        // selectors fall back to the defaults of SchemeOptions.
        options.scope = typedText("Scope", QString(), QLatin1StringView("page"),
                                  [](const QString &t) { return selectorFault(t, "Der Bereich"); });
        // A missing Height or "auto" in any case leaves options.height empty; a number must lie
        // within the bounds of a bar width.
        if (const std::optional<QByteArray> height = text("Height");
            height && height->compare("auto", Qt::CaseInsensitive) != 0) {
            bool ok = false;
            const int n = height->toInt(&ok, 10);
            if (ok && n >= minimumBarWidth && n <= maximumBarWidth)
                options.height = n;
            else
                warn(optionsWhere(), "Height", *height,
                     QStringLiteral("auto oder eine H\u00F6he von %1 bis %2 Pixeln erwartet, es gilt auto")
                         .arg(minimumBarWidth)
                         .arg(maximumBarWidth));
        }
        options.darkSwitch = word("DarkSwitch", parseDarkSwitch, defaults.darkSwitch,
                                  "media, selector oder both erwartet, es gilt media");
        options.darkSelector = typedText("DarkSelector", defaults.darkSelector, {},
                                         [](const QString &t) { return selectorFault(t, "Der Dunkel-Selektor"); });
        options.lightSelector = typedText("LightSelector", defaults.lightSelector, {},
                                          [](const QString &t) { return selectorFault(t, "Der Hell-Selektor"); });
        options.vars = typedText("Vars", QString(), QLatin1StringView("none"),
                                 [](const QString &t) { return customPropertyPrefixFault(t); });
        options.moreContrast = word("MoreContrast", parseMoreContrast, defaults.moreContrast,
                                    "none oder auto erwartet, es gilt none");
        options.gutter = word("Gutter", parseGutter, defaults.gutter,
                              "auto, stable oder both-edges erwartet, es gilt auto");
    }

    // Width is read before Radius and Gap because their upper bounds derive from it; a bad Width
    // falls back to defaultBarWidth, and Radius is then checked against maximumRadius of that.
    void readOptions(SchemeOptions &options)
    {
        if (const std::optional<QByteArray> look = text("Look")) {
            if (const std::optional<SchemeLook> parsed = parseLook(QString::fromLatin1(*look)))
                options.look = *parsed;
            else
                warn(optionsWhere(), "Look", *look, QStringLiteral("classic oder flat erwartet, es gilt classic"));
        }
        options.width = number("Width", minimumBarWidth, maximumBarWidth, defaultBarWidth, QStringLiteral("eine Breite"));
        options.radius = number("Radius", 0, maximumRadius(options.width), 0, QStringLiteral("eine Rundung"));
        options.gap = number("Gap", 0, maximumGap(options.width), 0, QStringLiteral("ein Abstand"));
        options.hover = choice("Hover");
        options.active = choice("Active");
        // A missing Dark or "none" keeps the default kind; any other word warns.
        if (const std::optional<QByteArray> dark = text("Dark")) {
            if (dark->compare("auto", Qt::CaseInsensitive) == 0)
                options.dark.kind = DarkVariant::Automatic;
            else if (dark->compare("file", Qt::CaseInsensitive) == 0)
                options.dark.kind = DarkVariant::FromFile;
            else if (dark->compare("none", Qt::CaseInsensitive) != 0)
                warn(optionsWhere(), "Dark", *dark, QStringLiteral("none, auto oder file erwartet, es gilt none"));
        }
        readNewOptions(options);
        // DarkFile and the dark colours are read only for FromFile; under another kind they are
        // ignored.
        if (options.dark.kind == DarkVariant::FromFile) {
            options.dark.fileName = QString::fromUtf8(text("DarkFile").value_or(QByteArray()));
            options.dark.colors = colors(darkSection, QStringLiteral("[Vorlind Kolbrin Dunkles Farbschema] "));
        }
    }

    // Parsed once in the constructor; each read looks keys up in it.
    const TIniFile m_ini;
    QStringList *m_warnings = nullptr;
};

// The message for a scheme that cannot be read; `name` is quoted already.
[[noreturn]] void refuseRead(const ReadResult &read, const QString &name)
{
    const QString fault = readFaultText(read);
    switch (read.fault) {
    case ReadResult::Folder:
    case ReadResult::Pipe:
    case ReadResult::Device:
    case ReadResult::Socket:
        throw ESchemeReadError(QStringLiteral("%1 %2 und keine Schemadatei").arg(name, fault));
    case ReadResult::TooLarge:
        throw ESchemeReadError(QStringLiteral("%1 %2 und damit keine Schemadatei").arg(name, fault));
    case ReadResult::OutOfMemory:
        throw ESchemeReadError(QStringLiteral("Für die Schemadatei %1 reicht der Arbeitsspeicher nicht").arg(name));
    case ReadResult::None:
    case ReadResult::Missing:
    case ReadResult::Unreadable:
        break;
    }
    throw ESchemeReadError(QStringLiteral("Die Schemadatei %1 %2").arg(name, fault));
}

// A named file read whole and handed to `parse`; every fault becomes the
// German message of refuseRead().
template<typename Parse>
auto loadFile(const QString &fileName, Parse parse)
{
    // Checked before any read: a name that does not survive the encoding round trip could open a
    // different file.
    if (!survivesFileNameEncoding(fileName))
        throw EFileNameError(ambiguousFileNameMessage(escapeControlCharacters(fileName)));
    const ReadResult read = readWholeFile(fileName);
    const QString name = QStringLiteral("\"") + fileName + QStringLiteral("\"");
    if (!read)
        refuseRead(read, name);
    // Running out of memory while parsing gives the same message as running out while reading.
    try {
        return parse(read.bytes);
    } catch (const std::bad_alloc &) {
        refuseRead({ReadResult::OutOfMemory, 0, {}}, name);
    }
}

template<typename Parse>
auto loadStandardInput(Parse parse)
{
    // Standard input has no name to check, and a bad_alloc from parse is not caught here.
    const ReadResult read = readStandardInput();
    // Closed, or opened for writing only ("0>file"): no input at all, which
    // must not pass for an empty one.
    if (read.fault == ReadResult::Unreadable && read.error == EBADF)
        throw ESchemeReadError(QStringLiteral("Die Schemadatei \"-\" (die Standardeingabe) kann nicht gelesen "
                                              "werden: Die Standardeingabe ist geschlossen oder nicht zum Lesen "
                                              "ge\u00F6ffnet"));
    if (!read)
        refuseRead(read, QStringLiteral("\"-\" (die Standardeingabe)"));
    return parse(read.bytes);
}

} // namespace

// A fresh INI with colours only and no options section.
QByteArray SchemeFileBytes(const TColorScheme &scheme)
{
    TIniFile ini;
    writeColors(ini, schemeSection, scheme);
    return ini.content();
}

// The old text is the base, so options and any other keys of the file are kept; only the colours
// change.
void WriteSchemeFile(const QString &fileName, const TColorScheme &scheme, const SaveWaitNotice &waiting)
{
    editSchemeFile(
        fileName, [&](TIniFile &ini, const QByteArray *) { writeColors(ini, schemeSection, scheme); }, waiting);
}

// Colours and options are replaced; keys of other sections in the old file stay.
void WriteSchemeDocument(const QString &fileName, const SchemeDocument &document, const SaveWaitNotice &waiting)
{
    editSchemeFile(
        fileName,
        [&](TIniFile &ini, const QByteArray *) {
            writeColors(ini, schemeSection, document.colors);
            writeOptions(ini, document.options, notWritten(fileName));
        },
        waiting);
}

// The old file is parsed with the lenient reader under the same lock, so change sees the content
// that will be replaced, with its warnings; it gets null where no regular file stands.
void EditSchemeDocument(const QString &fileName, const SchemeChange &change, const SaveWaitNotice &waiting)
{
    editSchemeFile(
        fileName,
        [&](TIniFile &ini, const QByteArray *old) {
            std::optional<SchemeRead> read;
            if (old)
                read = SchemeDocumentFromText(*old);
            const SchemeDocument document = change(read ? &*read : nullptr);
            writeColors(ini, schemeSection, document.colors);
            writeOptions(ini, document.options, notWritten(fileName));
        },
        waiting);
}

// With no file name, a refused text is reported as a fault of the scheme itself.
QByteArray SchemeDocumentBytes(const SchemeDocument &document)
{
    TIniFile ini;
    writeColors(ini, schemeSection, document.colors);
    writeOptions(ini, document.options, QStringLiteral("Das Schema kann nicht geschrieben werden"));
    return ini.content();
}

SchemeRead SchemeDocumentFromText(const QByteArray &text)
{
    return DocumentReader(text).read();
}

// Read faults are not checked here: the document is parsed from whatever bytes the result holds,
// unlike LoadSchemeDocument.
SchemeRead ReadSchemeDocument(const QString &fileName)
{
    return SchemeDocumentFromText(readWholeFile(fileName).bytes);
}

TColorScheme ReadSchemeFile(const QString &fileName)
{
    return SchemeFromText(readWholeFile(fileName).bytes);
}

TColorScheme LoadSchemeFile(const QString &fileName)
{
    return loadFile(fileName, SchemeFromText);
}

TColorScheme LoadSchemeFromStandardInput()
{
    return loadStandardInput(SchemeFromText);
}

SchemeRead LoadSchemeDocument(const QString &fileName)
{
    return loadFile(fileName, SchemeDocumentFromText);
}

SchemeRead LoadSchemeDocumentFromStandardInput()
{
    return loadStandardInput(SchemeDocumentFromText);
}

// Returns the first fault in table order, with a line break checked before the length; an empty
// text means every value fits. The length is counted in UTF-8 bytes, as the file stores them.
QString optionTextFault(const SchemeOptions &options)
{
    for (const OptionText &text : optionTexts) {
        const QString &value = options.*text.member;
        if (value.contains(u'\n') || value.contains(u'\r'))
            return QString::fromUtf8(text.what)
                + QStringLiteral(" enth\u00E4lt einen Zeilenumbruch, den die Schemadatei nicht halten kann");
        if (value.toUtf8().size() > maxOptionTextBytes)
            return QString::fromUtf8(text.what)
                + QStringLiteral(" ist l\u00E4nger als die %1 Bytes, die die Schemadatei f\u00FCr einen Wert h\u00E4lt")
                      .arg(maxOptionTextBytes);
    }
    return {};
}
