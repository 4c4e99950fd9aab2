#include "htmlencoding.h"

#include "htmlascii.h"
#include "textdecoding.h"

#include <QByteArrayView>
#include <QList>
#include <QStringDecoder>

#include <optional>
#include <utility>

using namespace HtmlStylesPrivate;

namespace {

enum class Encoding { Utf8, Utf16LE, Utf16BE, Windows1252, Other };

struct Label {
    Encoding encoding = Encoding::Other;
    QByteArray name; // for Other: the label as Qt's decoder takes it
};

// An encoding label as the Encoding standard names them; nothing where the
// label is none that can be decoded here.
std::optional<Label> encodingOf(QByteArray label)
{
    label = label.trimmed().toLower();
    static const QByteArrayView utf8[] = {"unicode-1-1-utf-8", "unicode11utf8", "unicode20utf8", "utf-8", "utf8",
                                          "x-unicode20utf8"};
    static const QByteArrayView utf16[] = {"csunicode", "iso-10646-ucs-2", "ucs-2", "unicode", "unicodefeff",
                                           "utf-16", "utf-16le", "unicodefffe", "utf-16be"};
    for (QByteArrayView name : utf8)
        if (label == name)
            return Label{Encoding::Utf8, {}};
    // A meta element that names UTF-16 means UTF-8, as the standard has it.
    for (QByteArrayView name : utf16)
        if (label == name)
            return Label{Encoding::Utf8, {}};
    if (namesWindows1252(label, LabelSource::Page))
        return Label{Encoding::Windows1252, {}};
    if (label.isEmpty() || !QStringDecoder(label.constData()).isValid())
        return std::nullopt;
    return Label{Encoding::Other, label};
}

// The HTML standard's prescan of a page's first 1024 bytes for the
// encoding that a <meta charset> or a <meta http-equiv="Content-Type">
// declares.
class Prescan
{
public:
    explicit Prescan(const QByteArray &html) : m_in(QByteArrayView(html).first(qMin<qsizetype>(html.size(), 1024))) {}

    std::optional<Label> run()
    {
        while (m_pos < m_in.size()) {
            if (startsWith("<!--")) {
                const qsizetype end = m_in.indexOf("-->", m_pos + 2);
                if (end < 0)
                    return std::nullopt;
                m_pos = end + 3;
                continue;
            }
            if (startsWithLower("<meta") && m_pos + 5 < m_in.size()
                && (isAsciiSpace(m_in[m_pos + 5]) || m_in[m_pos + 5] == '/')) {
                m_pos += 5;
                if (std::optional<Label> label = meta())
                    return label;
                continue;
            }
            if (at(0) == '<' && (isAsciiAlpha(at(1)) || (at(1) == '/' && isAsciiAlpha(at(2))))) {
                while (m_pos < m_in.size() && !isAsciiSpace(at(0)) && at(0) != '>')
                    ++m_pos;
                QByteArray name, value;
                while (attribute(name, value)) {
                }
                ++m_pos;
                continue;
            }
            if (startsWith("<!") || startsWith("</") || startsWith("<?")) {
                const qsizetype end = m_in.indexOf('>', m_pos);
                if (end < 0)
                    return std::nullopt;
                m_pos = end + 1;
                continue;
            }
            ++m_pos;
        }
        return std::nullopt;
    }

private:
    char at(qsizetype offset) const { return m_pos + offset < m_in.size() ? m_in[m_pos + offset] : '\0'; }
    bool startsWith(const char *text) const { return m_in.sliced(m_pos).startsWith(QByteArrayView(text)); }
    bool startsWithLower(const char *text) const
    {
        const QByteArrayView wanted(text);
        if (m_pos + wanted.size() > m_in.size())
            return false;
        for (qsizetype i = 0; i < wanted.size(); ++i)
            if (asciiLower(m_in[m_pos + i]) != wanted[i])
                return false;
        return true;
    }

    // The attributes of a <meta>: its encoding, where it declares one.
    std::optional<Label> meta()
    {
        QList<QByteArray> seen;
        bool gotPragma = false;
        std::optional<bool> needPragma;
        std::optional<QByteArray> charset;
        QByteArray name, value;
        while (attribute(name, value)) {
            if (seen.contains(name))
                continue;
            seen << name;
            if (name == "http-equiv") {
                gotPragma = gotPragma || value == "content-type";
            } else if (name == "content") {
                if (!charset) {
                    if (std::optional<QByteArray> fromContent = charsetInContent(value)) {
                        charset = fromContent;
                        needPragma = true;
                    }
                }
            } else if (name == "charset") {
                charset = value;
                needPragma = false;
            }
        }
        if (!needPragma || (*needPragma && !gotPragma) || !charset)
            return std::nullopt;
        return encodingOf(*charset);
    }

    // One attribute, its name and value in ASCII lower case; false at the
    // tag's end.
    bool attribute(QByteArray &name, QByteArray &value)
    {
        name.clear();
        value.clear();
        while (m_pos < m_in.size() && (isAsciiSpace(at(0)) || at(0) == '/'))
            ++m_pos;
        if (m_pos >= m_in.size() || at(0) == '>')
            return false;
        for (;;) {
            if (m_pos >= m_in.size())
                return true;
            const char c = at(0);
            if (c == '=' && !name.isEmpty()) {
                ++m_pos;
                break;
            }
            if (isAsciiSpace(c)) {
                while (m_pos < m_in.size() && isAsciiSpace(at(0)))
                    ++m_pos;
                if (at(0) != '=')
                    return true;
                ++m_pos;
                break;
            }
            if (c == '/' || c == '>')
                return true;
            name += asciiLower(c);
            ++m_pos;
        }
        while (m_pos < m_in.size() && isAsciiSpace(at(0)))
            ++m_pos;
        const char quote = at(0);
        if (quote == '"' || quote == '\'') {
            ++m_pos;
            while (m_pos < m_in.size() && at(0) != quote)
                value += asciiLower(at(0)), ++m_pos;
            ++m_pos;
            return true;
        }
        if (quote == '>')
            return true;
        while (m_pos < m_in.size() && !isAsciiSpace(at(0)) && at(0) != '>')
            value += asciiLower(at(0)), ++m_pos;
        return true;
    }

    // "text/html; charset=windows-1252": the label after "charset=".
    static std::optional<QByteArray> charsetInContent(const QByteArray &content)
    {
        qsizetype pos = 0;
        for (;;) {
            pos = content.indexOf("charset", pos);
            if (pos < 0)
                return std::nullopt;
            pos += 7;
            while (pos < content.size() && isAsciiSpace(content[pos]))
                ++pos;
            if (pos < content.size() && content[pos] == '=')
                break;
        }
        ++pos;
        while (pos < content.size() && isAsciiSpace(content[pos]))
            ++pos;
        if (pos >= content.size())
            return std::nullopt;
        const char quote = content[pos];
        if (quote == '"' || quote == '\'') {
            const qsizetype end = content.indexOf(quote, pos + 1);
            if (end < 0)
                return std::nullopt;
            return content.mid(pos + 1, end - pos - 1);
        }
        qsizetype end = pos;
        while (end < content.size() && !isAsciiSpace(content[end]) && content[end] != ';')
            ++end;
        return content.mid(pos, end - pos);
    }

    QByteArrayView m_in;
    qsizetype m_pos = 0;
};

} // namespace


QString decodeHtmlBytes(const QByteArray &html)
{
    if (std::optional<QString> marked = decodeByteOrderMark(html))
        return std::move(*marked);
    if (const std::optional<Label> declared = Prescan(html).run()) {
        switch (declared->encoding) {
        case Encoding::Utf8: return QString::fromUtf8(html);
        case Encoding::Windows1252: return decodeWindows1252(html);
        default: {
            QStringDecoder decoder(declared->name.constData());
            return decoder.decode(html);
        }
        }
    }
    // No declaration: UTF-8 where every byte fits it, as browsers take a
    // page from the disk, else the old browsers' code page.
    return decodeUtf8ElseWindows1252(html);
}

bool isUtf8AsItLies(const QByteArray &html)
{
    if (startsWithByteOrderMark(html) || !QByteArrayView(html).isValidUtf8())
        return false;
    const std::optional<Label> declared = Prescan(html).run();
    return !declared || declared->encoding == Encoding::Utf8;
}
