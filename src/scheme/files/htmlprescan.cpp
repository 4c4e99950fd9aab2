/*
 * Scans a page's bytes for a declared character encoding. prescanCharset builds a Prescan over
 * either the first 1024 bytes or the whole input and runs it. run steps through the bytes,
 * skipping comments and other markup, and reads each tag's attributes so that it gets past the
 * tag's end. Each <meta> goes to meta, which gathers attributes through attribute and
 * charsetInContent and asks the caller's `known` whether the label counts. labelMeansUtf8 is a
 * separate exact lookup.
 */
#include "htmlprescan.h"

#include <QList>

namespace {

bool isAsciiAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
// Only A to Z get bit 0x20 set; every other byte, non-ASCII included, stays as it is.
char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c | 0x20) : c; }

constexpr qsizetype firstKilobyte = 1024;

// The elements that may stand in a page's head; another one starts its body.
bool isHeadElement(const QByteArray &name)
{
    // The comparison is exact, so the name must already be lower case, as run builds it.
    static const QByteArrayView names[] = {"base", "head",   "html",     "link",  "meta",
                                           "noscript", "script", "style", "template", "title"};
    for (QByteArrayView head : names)
        if (name == head)
            return true;
    return false;
}

class Prescan
{
public:
    // With FirstKilobyte the view is cut to at most 1024 bytes; with Head it keeps everything and
    // run decides where to stop. m_known is a reference, so this object must not outlive the
    // callback; in prescanCharset it lives only for the call.
    Prescan(QByteArrayView html, PrescanReach reach, const std::function<bool(const QByteArray &)> &known)
        : m_in(reach == PrescanReach::FirstKilobyte ? html.first(qMin(html.size(), firstKilobyte)) : html),
          m_known(known)
    {
    }

    std::optional<QByteArray> run()
    {
        while (m_pos < m_in.size()) {
            // Past the first kilobyte only the head is read on.
            if (m_pos >= firstKilobyte && m_headEnded)
                return std::nullopt;
            if (startsWith("<!--")) {
                // The search starts at m_pos + 2, so "<!-->" ends on its own dashes. An unclosed
                // comment ends the scan with nothing.
                const qsizetype end = m_in.indexOf("-->", m_pos + 2);
                if (end < 0)
                    return std::nullopt;
                m_pos = end + 3;
                continue;
            }
            // A space or '/' must follow, so "<metadata" is read as an ordinary tag.
            if (startsWithLower("<meta") && m_pos + 5 < m_in.size()
                && (isAsciiSpace(m_in[m_pos + 5]) || m_in[m_pos + 5] == '/')) {
                m_pos += 5;
                // A meta without an accepted declaration lets the scan go on from where its
                // attributes ended.
                if (std::optional<QByteArray> label = meta())
                    return label;
                continue;
            }
            // For a tag whose name starts with a letter, the name is gathered in lower case up to
            // a space, '>' or '/'. Then anything else up to a space or '>' is skipped.
            if (at(0) == '<' && (isAsciiAlpha(at(1)) || (at(1) == '/' && isAsciiAlpha(at(2))))) {
                const bool end = at(1) == '/';
                const qsizetype tagAt = m_pos;
                QByteArray tag;
                for (m_pos += end ? 2 : 1; m_pos < m_in.size() && !isAsciiSpace(at(0)) && at(0) != '>'
                     && at(0) != '/';
                     ++m_pos)
                    tag += asciiLower(at(0));
                while (m_pos < m_in.size() && !isAsciiSpace(at(0)) && at(0) != '>')
                    ++m_pos;
                // An end tag ends the head only as </head>, and a start tag ends it when it is not
                // a head element. Once set, the flag stays set.
                m_headEnded = m_headEnded || (end ? tag == "head" : !isHeadElement(tag));
                // The test uses the tag's start, so a tag that begins before byte 1024 is still
                // read through.
                if (tagAt >= firstKilobyte && m_headEnded)
                    return std::nullopt;
                QByteArray name, value;
                // The attributes are read only to get past them, so a '>' inside a quoted value
                // does not end the tag.
                while (attribute(name, value)) {
                }
                ++m_pos;
                continue;
            }
            // A doctype, an end tag not starting with a letter, or a processing instruction is
            // skipped to the next '>'.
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
    // Reading past the end gives NUL, so lookahead such as at(2) needs no bounds check.
    char at(qsizetype offset) const { return m_pos + offset < m_in.size() ? m_in[m_pos + offset] : '\0'; }
    bool startsWith(const char *text) const { return m_in.sliced(m_pos).startsWith(QByteArrayView(text)); }
    // Only the input is folded to lower case, so `text` must be given in lower case.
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
    std::optional<QByteArray> meta()
    {
        // Only the first attribute of each name counts, so a repeated charset is ignored.
        QList<QByteArray> seen;
        bool gotPragma = false;
        // Set true when the label came from content, which then also needs
        // http-equiv="content-type". Set false for a charset attribute, which needs nothing more.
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
                // A charset attribute seen earlier keeps its label, while one seen later replaces
                // this one. So content="text/html; charset=koi8-r" charset="utf-8" gives "utf-8".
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
        // <meta http-equiv=Content-Type content="text/html; charset=UTF-8"> yields "utf-8",
        // because attribute lowered the value; without the http-equiv it yields nothing.
        if (!needPragma || (*needPragma && !gotPragma) || !charset)
            return std::nullopt;
        const QByteArray label = charset->trimmed();
        // A label that `known` rejects gives nothing here, and run goes on to the next meta.
        if (!m_known(label))
            return std::nullopt;
        return label;
    }

    // One attribute, its name and value in ASCII lower case; false at the
    // tag's end.
    bool attribute(QByteArray &name, QByteArray &value)
    {
        name.clear();
        value.clear();
        // Spaces and slashes between attributes are skipped, so "<meta/charset=x>" still reads
        // charset.
        while (m_pos < m_in.size() && (isAsciiSpace(at(0)) || at(0) == '/'))
            ++m_pos;
        if (m_pos >= m_in.size() || at(0) == '>')
            return false;
        for (;;) {
            if (m_pos >= m_in.size())
                return true;
            const char c = at(0);
            // An '=' as the first character becomes part of the name rather than a separator.
            if (c == '=' && !name.isEmpty()) {
                ++m_pos;
                break;
            }
            if (isAsciiSpace(c)) {
                while (m_pos < m_in.size() && isAsciiSpace(at(0)))
                    ++m_pos;
                // If no '=' follows the blanks after a name, the value stays empty and m_pos rests
                // on the next attribute.
                if (at(0) != '=')
                    return true;
                ++m_pos;
                break;
            }
            // '/' or '>' ends an attribute with no value; m_pos stays on it for the next call.
            if (c == '/' || c == '>')
                return true;
            name += asciiLower(c);
            ++m_pos;
        }
        while (m_pos < m_in.size() && isAsciiSpace(at(0)))
            ++m_pos;
        const char quote = at(0);
        // A quoted value runs to its matching quote, '>' included; an unclosed quote runs to the
        // end of the input.
        if (quote == '"' || quote == '\'') {
            ++m_pos;
            while (m_pos < m_in.size() && at(0) != quote)
                value += asciiLower(at(0)), ++m_pos;
            ++m_pos;
            return true;
        }
        // A '>' right after '=' gives an empty value and leaves the tag's end for the caller.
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
            // An occurrence of "charset" that is not followed by optional whitespace and '=' is
            // passed over, and the search goes on after it.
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
            // An unclosed quote gives no label.
            if (end < 0)
                return std::nullopt;
            return content.mid(pos + 1, end - pos - 1);
        }
        qsizetype end = pos;
        // An unquoted label ends at whitespace or ';': "text/html; charset=windows-1252; x" gives
        // "windows-1252".
        while (end < content.size() && !isAsciiSpace(content[end]) && content[end] != ';')
            ++end;
        return content.mid(pos, end - pos);
    }

    // The view does not own the bytes; the caller's buffer must outlive the scan.
    QByteArrayView m_in;
    const std::function<bool(const QByteArray &)> &m_known;
    qsizetype m_pos = 0;
    bool m_headEnded = false; // a tag that ends the head was seen
};

} // namespace

std::optional<QByteArray> prescanCharset(QByteArrayView html, PrescanReach reach,
                                         const std::function<bool(const QByteArray &label)> &known)
{
    return Prescan(html, reach, known).run();
}

bool labelMeansUtf8(QByteArrayView label)
{
    // The comparison is exact bytes, so "UTF-8" or " utf-8" does not match.
    static const QByteArrayView names[] = {"unicode-1-1-utf-8", "unicode11utf8", "unicode20utf8", "utf-8", "utf8",
                                           "x-unicode20utf8",
                                           // UTF-16's labels
                                           "csunicode", "iso-10646-ucs-2", "ucs-2", "unicode", "unicodefeff",
                                           "utf-16", "utf-16le", "unicodefffe", "utf-16be"};
    for (QByteArrayView name : names)
        if (label == name)
            return true;
    return false;
}
