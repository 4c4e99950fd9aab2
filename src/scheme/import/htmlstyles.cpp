#include "htmlstyles.h"

#include "cssreader.h"
#include "textdecoding.h"

#include <gumbo.h>

#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include <memory>
#include <optional>
#include <utility>

namespace {

// gumbo's tree builder searches the stack of open elements for every tag,
// which takes time quadratic in the nesting depth (some seconds for ten
// thousand nested <div>), and merges repeated <body> attributes the same
// way. A first pass after the HTML tokenizer's rules therefore keeps only
// what can carry a style: <html>, <body> and <link> with the attributes
// that matter, and <style> with its raw text. Of those only the attributes
// need gumbo (for their character references and the merging of repeated
// <html> and <body> tags), and a tag met again as it was adds nothing: the
// <html> and <body> tags go to gumbo once each as one small document, the
// links in batches of their own, and a style element's raw text is used as
// it stands. The order of style elements and links is kept; that of the
// style attributes, which beat every selector, does not matter.
class Reducer
{
public:
    using StyleTaker = std::function<void(QByteArrayView text)>;
    using LinkTaker = std::function<void(const QByteArray &tag)>;

    Reducer(const QByteArray &html, StyleTaker style, LinkTaker link)
        : m_in(html), m_style(std::move(style)), m_link(std::move(link))
    {
    }

    // Hands on the style elements and links; gives the <html> and <body>
    // tags.
    QByteArray run()
    {
        while (m_pos < m_in.size()) {
            const qsizetype lt = m_in.indexOf('<', m_pos);
            if (lt < 0)
                break;
            m_pos = lt;
            if (startsWith("<!--"))
                skipComment();
            else if (startsWith("<!") || startsWith("<?"))
                skipPast('>');
            else if (startsWith("</") && isAlpha(at(2)))
                endTag();
            else if (isAlpha(at(1)))
                startTag();
            else
                ++m_pos;
        }
        return std::move(m_skeleton);
    }

private:
    char at(qsizetype offset) const { return m_pos + offset < m_in.size() ? m_in.at(m_pos + offset) : '\0'; }
    bool startsWith(const char *text) const
    {
        return QByteArrayView(m_in).sliced(m_pos).startsWith(QByteArrayView(text));
    }
    static bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

    void skipPast(char c)
    {
        const qsizetype end = m_in.indexOf(c, m_pos);
        m_pos = end < 0 ? m_in.size() : end + 1;
    }

    void skipComment()
    {
        // "<!-->" and "<!--->" end at once, as the tokenizer has it.
        m_pos += 4;
        if (at(0) == '>') {
            ++m_pos;
            return;
        }
        if (at(0) == '-' && at(1) == '>') {
            m_pos += 2;
            return;
        }
        for (;;) {
            const qsizetype end = m_in.indexOf("--", m_pos);
            if (end < 0) {
                m_pos = m_in.size();
                return;
            }
            m_pos = end + 2;
            while (at(0) == '-')
                ++m_pos;
            if (at(0) == '>' || (at(0) == '!' && at(1) == '>')) {
                m_pos += at(0) == '>' ? 1 : 2;
                return;
            }
        }
    }

    struct Attribute {
        QByteArray name;
        QByteArray value;
    };

    // From after the tag name to after its ">": the attributes.
    QList<Attribute> attributes(bool *selfClosing)
    {
        QList<Attribute> list;
        *selfClosing = false;
        for (;;) {
            while (m_pos < m_in.size() && (isSpace(at(0)) || at(0) == '/')) {
                *selfClosing = at(0) == '/';
                ++m_pos;
            }
            if (m_pos >= m_in.size())
                return list;
            if (at(0) == '>') {
                ++m_pos;
                return list;
            }
            *selfClosing = false;
            Attribute attribute;
            // The first character may be "=", which then belongs to the name.
            attribute.name += char(at(0) | (isAlpha(at(0)) ? 0x20 : 0));
            ++m_pos;
            while (m_pos < m_in.size() && !isSpace(at(0)) && at(0) != '/' && at(0) != '>' && at(0) != '=') {
                attribute.name += isAlpha(at(0)) ? char(at(0) | 0x20) : at(0);
                ++m_pos;
            }
            while (m_pos < m_in.size() && isSpace(at(0)))
                ++m_pos;
            if (at(0) == '=') {
                ++m_pos;
                while (m_pos < m_in.size() && isSpace(at(0)))
                    ++m_pos;
                const char quote = at(0);
                if (quote == '"' || quote == '\'') {
                    const qsizetype end = m_in.indexOf(quote, m_pos + 1);
                    const qsizetype stop = end < 0 ? m_in.size() : end;
                    attribute.value = m_in.mid(m_pos + 1, stop - m_pos - 1);
                    m_pos = end < 0 ? m_in.size() : end + 1;
                } else {
                    const qsizetype start = m_pos;
                    while (m_pos < m_in.size() && !isSpace(at(0)) && at(0) != '>')
                        ++m_pos;
                    attribute.value = m_in.mid(start, m_pos - start);
                }
            }
            list << attribute;
        }
    }

    QByteArray tagName()
    {
        QByteArray name;
        while (m_pos < m_in.size() && !isSpace(at(0)) && at(0) != '/' && at(0) != '>') {
            name += isAlpha(at(0)) ? char(at(0) | 0x20) : at(0);
            ++m_pos;
        }
        return name;
    }

    // Everything up to "</name" followed by a blank, "/" or ">", which
    // stays for the end tag.
    QByteArrayView rawText(const QByteArray &name)
    {
        const qsizetype start = m_pos;
        for (;;) {
            const qsizetype close = m_in.indexOf("</", m_pos);
            if (close < 0) {
                m_pos = m_in.size();
                return QByteArrayView(m_in).sliced(start);
            }
            m_pos = close + 2;
            const QByteArray candidate = m_in.mid(m_pos, name.size()).toLower();
            const char after = at(name.size());
            if (candidate == name && (isSpace(after) || after == '/' || after == '>' || after == '\0')) {
                m_pos = close;
                return QByteArrayView(m_in).sliced(start, close - start);
            }
        }
    }

    void endTag()
    {
        m_pos += 2;
        const QByteArray name = tagName();
        bool selfClosing = false;
        attributes(&selfClosing);
        if (name == "template" && m_template > 0)
            --m_template;
    }

    void startTag()
    {
        ++m_pos;
        const QByteArray name = tagName();
        bool selfClosing = false;
        const QList<Attribute> list = attributes(&selfClosing);
        if (name == "plaintext") {
            m_pos = m_in.size();
            return;
        }
        if (name == "template" && !selfClosing) {
            ++m_template; // its content is no part of the page
            return;
        }
        static const QByteArrayView rawTextElements[] = {"style", "script", "xmp", "iframe", "noembed",
                                                         "noframes", "noscript", "textarea", "title"};
        bool raw = false;
        for (QByteArrayView element : rawTextElements)
            raw = raw || name == element;
        const QByteArrayView text = raw ? rawText(name) : QByteArrayView();
        if (m_template > 0)
            return;
        if (name == "style") {
            m_style(text);
        } else if (name == "html" || name == "body" || name == "link") {
            QByteArray tag = '<' + name;
            for (const Attribute &attribute : list) {
                const bool wanted = attribute.name == "style" || (name == "link" && (attribute.name == "rel"
                                                                                   || attribute.name == "href"));
                if (wanted) {
                    QByteArray value = attribute.value;
                    value.replace('"', "&quot;");
                    tag += ' ' + attribute.name + "=\"" + value + '"';
                }
            }
            tag += '>';
            if (m_seen.contains(tag))
                return;
            m_seen.insert(tag);
            if (name == "link")
                m_link(tag);
            else
                m_skeleton += tag;
        }
    }

    const QByteArray &m_in;
    StyleTaker m_style;
    LinkTaker m_link;
    QByteArray m_skeleton;
    QSet<QByteArray> m_seen; // the tags passed on
    qsizetype m_pos = 0;
    int m_template = 0;
};

// --- The page's encoding -----------------------------------------------------

bool isAsciiSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c | 0x20) : c; }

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
            if (at(0) == '<' && (isAlpha(at(1)) || (at(1) == '/' && isAlpha(at(2))))) {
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
    static bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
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

namespace {

bool isStyleSheetLink(const GumboElement &element)
{
    const GumboAttribute *rel = gumbo_get_attribute(&element.attributes, "rel");
    if (!rel)
        return false;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList tokens = QString::fromUtf8(rel->value).toLower().split(blanks, Qt::SkipEmptyParts);
    return tokens.contains(QStringLiteral("stylesheet")) && !tokens.contains(QStringLiteral("alternate"));
}

} // namespace

void readHtmlStyleSources(const QByteArray &html, const std::function<void(HtmlStyleSource &&)> &take)
{
    // gumbo reads UTF-8. A page that is UTF-8 as it lies goes as it is.
    bool asItIs = !startsWithByteOrderMark(html) && QByteArrayView(html).isValidUtf8();
    if (asItIs)
        if (const std::optional<Label> declared = Prescan(html).run())
            asItIs = declared->encoding == Encoding::Utf8;
    const QByteArray utf8 = asItIs ? html : decodeHtmlBytes(html).toUtf8();

    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0; // gumbo would keep one record per repeated tag
    // The receiver may throw (the import cancelled): the tree goes anyway.
    auto destroy = [&options](GumboOutput *output) { gumbo_destroy_output(&options, output); };
    using Tree = std::unique_ptr<GumboOutput, decltype(destroy)>;
    auto parse = [&](const QByteArray &bytes) {
        return Tree(gumbo_parse_with_options(&options, bytes.constData(), std::size_t(bytes.size())), destroy);
    };

    // Links go to gumbo a batch at a time, so that its tree stays small.
    constexpr int batch = 1024;
    QByteArray links;
    int waiting = 0;
    auto takeLinks = [&] {
        if (waiting == 0)
            return;
        const Tree output = parse(links);
        links.clear();
        waiting = 0;
        QList<const GumboNode *> nodes{output->root};
        while (!nodes.isEmpty()) {
            const GumboNode *node = nodes.takeLast();
            if (node->type != GUMBO_NODE_ELEMENT)
                continue;
            const GumboElement &element = node->v.element;
            if (element.tag == GUMBO_TAG_LINK && isStyleSheetLink(element)) {
                if (const GumboAttribute *href = gumbo_get_attribute(&element.attributes, "href"))
                    take(HtmlStyleSource{HtmlStyleSource::LinkedSheet, QString::fromUtf8(href->value)});
            }
            for (unsigned k = element.children.length; k > 0; --k)
                nodes << static_cast<const GumboNode *>(element.children.data[k - 1]);
        }
    };
    Reducer reducer(
        utf8,
        [&](QByteArrayView text) {
            takeLinks();
            take(HtmlStyleSource{HtmlStyleSource::StyleElement, QString::fromUtf8(text)});
        },
        [&](const QByteArray &tag) {
            links += tag;
            if (++waiting == batch)
                takeLinks();
        });
    const QByteArray skeletonTags = reducer.run();
    takeLinks();

    // The style attributes of <html> and <body>, which gumbo merged.
    const Tree skeleton = parse(skeletonTags);
    QList<const GumboNode *> pending{skeleton->root};
    while (!pending.isEmpty()) {
        const GumboNode *node = pending.takeFirst();
        if (node->type != GUMBO_NODE_ELEMENT)
            continue;
        const GumboElement &element = node->v.element;
        if (element.tag == GUMBO_TAG_HTML || element.tag == GUMBO_TAG_BODY) {
            if (const GumboAttribute *style = gumbo_get_attribute(&element.attributes, "style"))
                take(HtmlStyleSource{HtmlStyleSource::StyleAttribute, QString::fromUtf8(style->value)});
        }
        for (unsigned i = 0; i < element.children.length; ++i)
            pending << static_cast<const GumboNode *>(element.children.data[i]);
    }
}
