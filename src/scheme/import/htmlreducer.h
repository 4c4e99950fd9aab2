#pragma once

#include "htmlascii.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QSet>

#include <functional>
#include <utility>

namespace HtmlStylesPrivate {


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
            else if (startsWith("</") && isAsciiAlpha(at(2)))
                endTag();
            else if (isAsciiAlpha(at(1)))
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
            while (m_pos < m_in.size() && (isAsciiSpace(at(0)) || at(0) == '/')) {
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
            attribute.name += char(at(0) | (isAsciiAlpha(at(0)) ? 0x20 : 0));
            ++m_pos;
            while (m_pos < m_in.size() && !isAsciiSpace(at(0)) && at(0) != '/' && at(0) != '>' && at(0) != '=') {
                attribute.name += isAsciiAlpha(at(0)) ? char(at(0) | 0x20) : at(0);
                ++m_pos;
            }
            while (m_pos < m_in.size() && isAsciiSpace(at(0)))
                ++m_pos;
            if (at(0) == '=') {
                ++m_pos;
                while (m_pos < m_in.size() && isAsciiSpace(at(0)))
                    ++m_pos;
                const char quote = at(0);
                if (quote == '"' || quote == '\'') {
                    const qsizetype end = m_in.indexOf(quote, m_pos + 1);
                    const qsizetype stop = end < 0 ? m_in.size() : end;
                    attribute.value = m_in.mid(m_pos + 1, stop - m_pos - 1);
                    m_pos = end < 0 ? m_in.size() : end + 1;
                } else {
                    const qsizetype start = m_pos;
                    while (m_pos < m_in.size() && !isAsciiSpace(at(0)) && at(0) != '>')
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
        while (m_pos < m_in.size() && !isAsciiSpace(at(0)) && at(0) != '/' && at(0) != '>') {
            name += isAsciiAlpha(at(0)) ? char(at(0) | 0x20) : at(0);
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
            if (candidate == name && (isAsciiSpace(after) || after == '/' || after == '>' || after == '\0')) {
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

} // namespace HtmlStylesPrivate
