#include "htmlstyles.h"

#include <gumbo.h>

#include <QRegularExpression>
#include <QStringDecoder>


namespace {

// gumbo's tree builder searches the stack of open elements for every tag,
// which takes time quadratic in the nesting depth (some seconds for ten
// thousand nested <div>), and merges repeated <body> attributes the same
// way. A first pass after the HTML tokenizer's rules therefore keeps only
// what can carry a style: <html>, <body> and <link> with the attributes
// that matter, and <style> with its raw text; gumbo then builds the tree
// of that, which holds no nesting to speak of.
class Reducer
{
public:
    explicit Reducer(const QByteArray &html) : m_in(html) {}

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
        return m_out;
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
    QByteArray rawText(const QByteArray &name)
    {
        const qsizetype start = m_pos;
        for (;;) {
            const qsizetype close = m_in.indexOf("</", m_pos);
            if (close < 0) {
                m_pos = m_in.size();
                return m_in.mid(start);
            }
            m_pos = close + 2;
            const QByteArray candidate = m_in.mid(m_pos, name.size()).toLower();
            const char after = at(name.size());
            if (candidate == name && (isSpace(after) || after == '/' || after == '>' || after == '\0')) {
                m_pos = close;
                return m_in.mid(start, close - start);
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
        const QByteArray text = raw ? rawText(name) : QByteArray();
        if (m_template > 0)
            return;
        if (name == "style") {
            m_out += "<style>" + text + "</style>";
        } else if (name == "html" || name == "body" || name == "link") {
            m_out += '<' + name;
            for (const Attribute &attribute : list) {
                const bool wanted = attribute.name == "style" || (name == "link" && (attribute.name == "rel"
                                                                                   || attribute.name == "href"));
                if (wanted) {
                    QByteArray value = attribute.value;
                    value.replace('"', "&quot;");
                    m_out += ' ' + attribute.name + "=\"" + value + '"';
                }
            }
            m_out += '>';
        }
    }

    const QByteArray &m_in;
    QByteArray m_out;
    qsizetype m_pos = 0;
    int m_template = 0;
};

QString textOf(const GumboNode *node)
{
    QString text;
    const GumboVector &children = node->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
        const auto *child = static_cast<const GumboNode *>(children.data[i]);
        if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE
            || child->type == GUMBO_NODE_CDATA)
            text += QString::fromUtf8(child->v.text.text);
    }
    return text;
}

bool isStyleSheetLink(const GumboElement &element)
{
    const GumboAttribute *rel = gumbo_get_attribute(&element.attributes, "rel");
    if (!rel)
        return false;
    const QStringList tokens = QString::fromUtf8(rel->value).toLower().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    return tokens.contains(QStringLiteral("stylesheet")) && !tokens.contains(QStringLiteral("alternate"));
}

} // namespace

QList<HtmlStyleSource> htmlStyleSources(const QByteArray &html)
{
    // gumbo reads UTF-8; a page in the old browsers' code page comes as
    // Latin-1, which keeps every byte, and its colours are ASCII anyway.
    QByteArray utf8 = html.startsWith("\xEF\xBB\xBF") ? html.mid(3) : html;
    QStringDecoder check(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    (void)check.decode(utf8);
    if (check.hasError())
        utf8 = QString::fromLatin1(html).toUtf8();

    const QByteArray reduced = Reducer(utf8).run();
    GumboOutput *output = gumbo_parse_with_options(&kGumboDefaultOptions, reduced.constData(),
                                                   std::size_t(reduced.size()));
    QList<HtmlStyleSource> sources;
    // Depth first, in document order, without recursion.
    QList<const GumboNode *> pending{output->root};
    while (!pending.isEmpty()) {
        const GumboNode *node = pending.takeLast();
        if (node->type != GUMBO_NODE_ELEMENT)
            continue;
        const GumboElement &element = node->v.element;
        if (element.tag == GUMBO_TAG_HTML || element.tag == GUMBO_TAG_BODY) {
            if (const GumboAttribute *style = gumbo_get_attribute(&element.attributes, "style"))
                sources << HtmlStyleSource{HtmlStyleSource::StyleAttribute, QString::fromUtf8(style->value)};
        } else if (element.tag == GUMBO_TAG_STYLE) {
            sources << HtmlStyleSource{HtmlStyleSource::StyleElement, textOf(node)};
        } else if (element.tag == GUMBO_TAG_LINK && isStyleSheetLink(element)) {
            if (const GumboAttribute *href = gumbo_get_attribute(&element.attributes, "href"))
                sources << HtmlStyleSource{HtmlStyleSource::LinkedSheet, QString::fromUtf8(href->value)};
        }
        for (unsigned i = element.children.length; i > 0; --i)
            pending << static_cast<const GumboNode *>(element.children.data[i - 1]);
    }
    gumbo_destroy_output(&kGumboDefaultOptions, output);
    return sources;
}
