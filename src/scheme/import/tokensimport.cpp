/*
 * Reads a design-tokens JSON document into a SchemeDocument. tokensDocument parses the JSON and
 * hands the root object to readDocument. readDocument reads the scrollbar colour group, the
 * optional size and dark groups, and the extension's options through small readers. Each reader
 * checks what it takes and, on the first mismatch, throws a Fault with a German message naming the
 * place; tokensDocument catches it and returns the message with a default document. Extension
 * reads the extension object once and serves its optional keys to the other readers, and
 * importTokens reads the file first and puts its quoted name before any error.
 */
#include "tokensimport.h"

#include "colorscheme.h"
#include "filename.h"
#include "saferead.h"
#include "selectorlist.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <array>
#include <cmath>
#include <optional>

namespace {

// As tokensform.h names them; the rules module is not this one's to use.
constexpr std::array<const char *, colorRoleCount> colorNames = {
    "arrow", "track", "3dlight", "highlight", "darkshadow", "shadow", "face", "background",
};
constexpr char extensionKey[] = "de.vorlind.mykolbrin";

// The first fault found ends the reading.
struct Fault {
    QString message;
};

[[noreturn]] void fail(const QString &message)
{
    throw Fault{message};
}

// Shows a value in an error as it stood in the JSON: strings quoted with control characters
// escaped, numbers and literals as text, lists and objects as German words.
QString shown(const QJsonValue &value)
{
    if (value.isString())
        return u'"' + escapeControlCharacters(value.toString()) + u'"';
    if (value.isDouble())
        return QString::number(value.toDouble());
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.isNull())
        return QStringLiteral("null");
    return value.isArray() ? QStringLiteral("eine Liste") : QStringLiteral("ein Objekt");
}

[[noreturn]] void wrong(const QString &place, const QJsonValue &value, const char *accepts)
{
    fail(QStringLiteral("%1 nimmt %2, nicht %3").arg(place, QString::fromUtf8(accepts), shown(value)));
}

QString joined(const QString &place, const char *name)
{
    return place + u'.' + QLatin1StringView(name);
}

// A group that has to be there.
QJsonObject group(const QJsonObject &parent, const QString &place, const char *name)
{
    // A missing key and a key of the wrong kind give different messages: "fehlt", or what the
    // place takes.
    const QString at = joined(place, name);
    const QJsonValue value = parent.value(QLatin1StringView(name));
    if (value.isUndefined())
        fail(at + QStringLiteral(" fehlt"));
    if (!value.isObject())
        wrong(at, value, "eine Gruppe (ein JSON-Objekt)");
    return value.toObject();
}

// A token's $value, its $type checked where it is given.
QJsonValue tokenValue(const QJsonObject &parent, const QString &place, const char *name, const char *type)
{
    const QJsonObject token = group(parent, place, name);
    const QString at = joined(place, name);
    const QJsonValue given = token.value(QLatin1StringView("$type"));
    // A missing $type is accepted. A given one must equal the expected type; a $type that is not a
    // string reads as empty text and fails.
    if (!given.isUndefined() && given.toString() != QLatin1StringView(type))
        wrong(at + QStringLiteral(".$type"), given, type);
    const QJsonValue value = token.value(QLatin1StringView("$value"));
    if (value.isUndefined())
        fail(at + QStringLiteral(".$value fehlt"));
    return value;
}

TColor colorToken(const QJsonObject &parent, const QString &place, const char *name)
{
    const QJsonValue value = tokenValue(parent, place, name, "color");
    // The colour is either a string or an object whose "hex" member is the string. Anything else,
    // or a string that parseHtmlColor rejects, is an error showing the whole $value.
    const QJsonValue text = value.isObject() ? value.toObject().value(QLatin1StringView("hex")) : value;
    TColor color = 0;
    if (!text.isString() || !parseHtmlColor(text.toString(), &color))
        wrong(joined(place, name) + QStringLiteral(".$value"), value, "eine Farbe als \"#RRGGBB\" oder \"#RGB\"");
    return color;
}

int integer(const QJsonValue &value, const QString &place, const char *accepts)
{
    const double number = value.toDouble();
    if (!value.isDouble() || std::floor(number) != number || number < -2147483648.0 || number > 2147483647.0)
        wrong(place, value, accepts);
    return int(number);
}

int sizeToken(const QJsonObject &parent, const QString &place, const char *name)
{
    const QJsonValue value = tokenValue(parent, place, name, "dimension");
    const QString at = joined(place, name) + QStringLiteral(".$value");
    const char *accepts = "ganze Pixel wie \"16px\"";
    // Object form: unit must be exactly "px" and value a whole number, so {"value": 16, "unit":
    // "px"} gives 16.
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        if (object.value(QLatin1StringView("unit")).toString() != u"px")
            wrong(at, value, accepts);
        return integer(object.value(QLatin1StringView("value")), at + QStringLiteral(".value"), accepts);
    }
    QString digits = value.toString();
    // String form: "16px" loses its suffix and gives 16. A bare "0" is the only number accepted
    // without px, so "16" and "16em" fail; a value that is not a string reads as empty text and
    // fails as well.
    if (digits.endsWith(u"px"))
        digits.chop(2);
    else if (digits != u"0")
        wrong(at, value, accepts);
    bool ok = false;
    const int number = digits.toInt(&ok, 10);
    // The explicit checks reject text that toInt would otherwise read, such as "+16px" or " 16px".
    if (!value.isString() || !ok || digits.startsWith(u'+') || digits.trimmed() != digits)
        wrong(at, value, accepts);
    return number;
}

// The extension's keys, each optional.
class Extension
{
public:
    // $extensions and the key inside it may each be missing, which gives an empty object so that
    // every option takes its default. Present but not an object, either one is an error.
    Extension(const QJsonObject &root)
        : m_place(QStringLiteral("$extensions.") + QLatin1StringView(extensionKey))
    {
        const QJsonValue all = root.value(QLatin1StringView("$extensions"));
        if (!all.isUndefined() && !all.isObject())
            wrong(QStringLiteral("$extensions"), all, "ein JSON-Objekt");
        const QJsonValue own = all.toObject().value(QLatin1StringView(extensionKey));
        if (!own.isUndefined() && !own.isObject())
            wrong(m_place, own, "ein JSON-Objekt");
        m_values = own.toObject();
    }

    std::optional<QString> text(const char *name) const
    {
        const QJsonValue value = m_values.value(QLatin1StringView(name));
        if (value.isUndefined())
            return std::nullopt;
        if (!value.isString())
            wrong(joined(m_place, name), value, "einen Text");
        return value.toString();
    }

    // One of an option's words, read by `parse`.
    template<typename Value>
    Value word(const char *name, std::optional<Value> (*parse)(QStringView), Value otherwise, const char *accepts) const
    {
        // A missing key gives otherwise without calling parse; a text that parse rejects is an
        // error showing the text.
        const std::optional<QString> given = text(name);
        if (!given)
            return otherwise;
        const std::optional<Value> parsed = parse(*given);
        if (!parsed)
            wrong(joined(m_place, name), *given, accepts);
        return *parsed;
    }

    // "auto" or "chosen".
    bool chosen(const char *name) const
    {
        const std::optional<QString> given = text(name);
        // A missing key counts as "auto", giving false; any word other than these two is an error.
        if (!given || *given == u"auto")
            return false;
        if (*given != u"chosen")
            wrong(joined(m_place, name), *given, "\"auto\" oder \"chosen\"");
        return true;
    }

    // A system colour the extension lists for a token, where it still is
    // the token's colour.
    TColor system(const char *group, const char *name, TColor token) const
    {
        // Keeps the token's colour wherever the group or the entry is missing.
        const QJsonValue list = m_values.value(QLatin1StringView(group));
        if (list.isUndefined())
            return token;
        if (!list.isObject())
            wrong(joined(m_place, group), list, "ein JSON-Objekt");
        const QJsonValue value = list.toObject().value(QLatin1StringView(name));
        if (value.isUndefined())
            return token;
        const TColor color = integer(value, joined(joined(m_place, group), name), "eine ganze Zahl (einen Farbwert)");
        // The listed value wins only where it renders the same HTML colour as the token. A token
        // edited after writing no longer matches, so the edited colour is kept.
        return ColorToHtml(color) == ColorToHtml(token) ? color : token;
    }

    const QString &place() const { return m_place; }

private:
    QString m_place;
    QJsonObject m_values;
};

TColorScheme colorTokens(const QJsonObject &colors, const QString &place, const Extension &extension,
                         const char *systemGroup)
{
    // Every colour role's token is required; the first missing one ends the reading.
    TColorScheme scheme;
    for (int i = 0; i < colorRoleCount; ++i)
        scheme[allColorRoles[i]] =
            extension.system(systemGroup, colorNames[i], colorToken(colors, place, colorNames[i]));
    return scheme;
}

QString selectorText(const Extension &extension, const char *name, const char *what, QString otherwise)
{
    const std::optional<QString> text = extension.text(name);
    if (!text)
        return otherwise;
    // An empty scope is the page.
    if (otherwise.isEmpty() && text->trimmed().isEmpty())
        return *text;
    // Blank text is accepted without parsing only where the default is empty, which is the scope;
    // the dark and light selectors must parse. The text is returned as written, not as parsed.
    const SelectorList list = readSelectorList(*text, QString::fromUtf8(what));
    if (!list.isValid())
        fail(joined(extension.place(), name) + QStringLiteral(": ") + list.fault);
    return *text;
}

SchemeDocument readDocument(const QJsonObject &root)
{
    const Extension extension(root);
    // Only scrollbar and scrollbar.color must be present; everything else has a default.
    const QJsonObject scrollbar = group(root, {}, "scrollbar");
    const QString top = QStringLiteral("scrollbar");
    const QString colorsAt = top + QStringLiteral(".color");
    const QJsonObject colors = group(scrollbar, top, "color");

    SchemeDocument document;
    document.colors = colorTokens(colors, colorsAt, extension, "systemColors");
    SchemeOptions &o = document.options;
    o.look = extension.word("look", parseLook, SchemeLook::Classic, "\"classic\" oder \"flat\"");
    // The hover and active colour tokens are read only where the option is "chosen"; otherwise
    // they are not required and the choice keeps its default.
    if (extension.chosen("hover"))
        o.hover = ColorChoice::chosen(extension.system("systemColors", "hover", colorToken(colors, colorsAt, "hover")));
    if (extension.chosen("active"))
        o.active =
            ColorChoice::chosen(extension.system("systemColors", "active", colorToken(colors, colorsAt, "active")));

    // The size group is optional, and so is each size token in it; a missing one keeps the
    // option's default.
    const QJsonValue sizes = scrollbar.value(QLatin1StringView("size"));
    if (!sizes.isUndefined()) {
        const QJsonObject size = group(scrollbar, top, "size");
        const QString at = top + QStringLiteral(".size");
        const auto optional = [&](const char *name) -> std::optional<int> {
            if (!size.contains(QLatin1StringView(name)))
                return std::nullopt;
            return sizeToken(size, at, name);
        };
        o.width = optional("width").value_or(o.width);
        o.radius = optional("radius").value_or(o.radius);
        o.gap = optional("gap").value_or(o.gap);
        const std::optional<int> height = optional("height");
        const std::optional<QString> heightWord = extension.text("height");
        if (heightWord && *heightWord != u"auto" && *heightWord != u"chosen")
            wrong(joined(extension.place(), "height"), *heightWord, "\"auto\" oder \"chosen\"");
        // An explicit word wins: "chosen" sets the height from its token, or to the width where
        // there is no token, and "auto" leaves the default. Without a word, a height token that
        // differs from the width sets it: width 16 with height 20 gives 20, while height 16 leaves
        // the default.
        if (heightWord ? *heightWord == u"chosen" : height && *height != o.width)
            o.height = height.value_or(o.width);
    }

    const QJsonValue darkGroup = scrollbar.value(QLatin1StringView("dark"));
    const std::optional<QString> darkWord = extension.text("dark");
    // Without a word, the kind follows whether the dark group is present. "file" with no dark
    // group then fails in group() with "scrollbar.dark fehlt", and "none" or "auto" ignore the
    // group.
    DarkVariant::Kind kind = darkGroup.isUndefined() ? DarkVariant::None : DarkVariant::FromFile;
    if (darkWord) {
        if (*darkWord == u"none")
            kind = DarkVariant::None;
        else if (*darkWord == u"auto")
            kind = DarkVariant::Automatic;
        else if (*darkWord == u"file")
            kind = DarkVariant::FromFile;
        else
            wrong(joined(extension.place(), "dark"), *darkWord, "\"none\", \"auto\" oder \"file\"");
    }
    o.dark.kind = kind;
    if (kind == DarkVariant::FromFile) {
        const QString at = top + QStringLiteral(".dark");
        const QJsonObject dark = group(scrollbar, top, "dark");
        o.dark.colors = colorTokens(group(dark, at, "color"), at + QStringLiteral(".color"), extension,
                                    "darkSystemColors");
        // A missing darkFile gives an empty name.
        o.dark.fileName = extension.text("darkFile").value_or(QString());
    }

    o.scope = selectorText(extension, "scope", "Der Bereich", {});
    o.darkSwitch = extension.word("darkSwitch", parseDarkSwitch, DarkSwitch::Media,
                                  "\"media\", \"selector\" oder \"both\"");
    o.darkSelector = selectorText(extension, "darkSelector", "Der Dunkel-Selektor", defaultDarkSelector());
    o.lightSelector = selectorText(extension, "lightSelector", "Der Hell-Selektor", defaultLightSelector());
    o.vars = extension.text("vars").value_or(QString());
    // An empty vars prefix skips the check.
    if (const QString fault = customPropertyPrefixFault(o.vars); !o.vars.isEmpty() && !fault.isEmpty())
        fail(joined(extension.place(), "vars") + QStringLiteral(": ") + fault);
    o.moreContrast = extension.word("moreContrast", parseMoreContrast, MoreContrast::None, "\"none\" oder \"auto\"");
    o.gutter = extension.word("gutter", parseGutter, ScrollbarGutter::Auto, "\"auto\", \"stable\" oder \"both-edges\"");
    // What is left out of range is a size, measured against the width.
    if (const QString fault = optionsFault(o); !fault.isEmpty())
        fail(QStringLiteral("scrollbar.size: ") + fault);
    return document;
}

} // namespace

TokensImport tokensDocument(const QByteArray &json)
{
    TokensImport result;
    QJsonParseError parseError;
    const QJsonDocument parsed = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        // The parse error's offset counts from zero; adding one gives a position counted from one.
        result.error = QStringLiteral("Kein JSON: Fehler bei Zeichen %1").arg(parseError.offset + 1);
        return result;
    }
    if (!parsed.isObject()) {
        result.error = QStringLiteral("Die Tokens müssen ein JSON-Objekt sein, nicht eine Liste");
        return result;
    }
    try {
        // A Fault leaves result.document untouched, so it stays the default one and only error is
        // set.
        result.document = readDocument(parsed.object());
    } catch (const Fault &fault) {
        result.error = fault.message;
    }
    return result;
}

TokensImport importTokens(const QString &fileName)
{
    const QString name = u'"' + escapeControlCharacters(fileName) + u'"';
    const ReadResult read = readWholeFile(fileName);
    if (!read) {
        TokensImport result;
        result.error = QStringLiteral("Die Tokendatei %1 %2").arg(name, readFaultText(read));
        return result;
    }
    TokensImport result = tokensDocument(read.bytes);
    // Errors from parsing and from the content get the quoted file name in front, as in "a.json":
    // followed by the message.
    if (!result.ok())
        result.error = QStringLiteral("%1: %2").arg(name, result.error);
    return result;
}

bool isTokensFileName(const QString &fileName)
{
    // Case-insensitive, so "Scheme.JSON" counts; only the name's ending is checked, not the
    // content.
    return fileName.endsWith(QStringLiteral(".json"), Qt::CaseInsensitive);
}
