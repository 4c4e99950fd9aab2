/*
 * Splits a selector text into CSS tokens in one forward pass. run calls next until the text ends
 * or a fault token appears, and next chooses the token kind from the current character and a few
 * characters of lookahead, handing strings, names and escapes to the consume helpers. The only
 * shared state is the view and the position m_pos, which every helper moves past what it read.
 * make stamps a token's end from m_pos, so it is called only after the consuming is done.
 */
#include "selectortokens.h"

namespace {

bool isNewline(QChar c)
{
    return c == u'\n' || c == u'\r' || c == u'\f';
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || isNewline(c);
}

bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Only valid after isHexDigit has accepted c; OR-ing 0x20 folds 'A' to 'F' onto 'a' to 'f', so 'C'
// gives 12.
uint hexValue(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    return (c.unicode() | 0x20) - u'a' + 10;
}

bool isNameStart(QChar c)
{
    // Every non-ASCII character counts as a name start.
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c.unicode() >= 0x80;
}

bool isNameChar(QChar c)
{
    return isNameStart(c) || (c >= u'0' && c <= u'9') || c == u'-';
}

class Tokenizer
{
public:
    explicit Tokenizer(QStringView text) : m_text(text) {}

    QList<SelectorToken> run()
    {
        QList<SelectorToken> tokens;
        while (m_pos < m_text.size()) {
            tokens << next();
            // The fault token is kept as the last token, so the reader can see where the text was
            // refused.
            if (tokens.last().isFault())
                break;
        }
        return tokens;
    }

private:
    // Reading past the end gives a null QChar, which none of the character tests here accept, so
    // lookahead needs no bounds check of its own.
    QChar at(qsizetype i) const { return i < m_text.size() ? m_text[i] : QChar(); }
    bool has(qsizetype i) const { return i < m_text.size(); }

    // CSS Syntax 4.3.8: a backslash not followed by a line end.
    bool validEscape(qsizetype i) const { return at(i) == u'\\' && has(i + 1) && !isNewline(at(i + 1)); }

    // 4.3.9: whether an identifier starts at i.
    bool startsIdent(qsizetype i) const
    {
        const QChar c = at(i);
        if (c == u'-')
            return (has(i + 1) && (isNameStart(at(i + 1)) || at(i + 1) == u'-')) || validEscape(i + 1);
        return (has(i) && isNameStart(c)) || validEscape(i);
    }

    bool startsNumber(qsizetype i) const
    {
        const auto digit = [&](qsizetype j) { return at(j) >= u'0' && at(j) <= u'9'; };
        QChar c = at(i);
        // A leading sign is skipped, so "+.5" and "-3" count as numbers while a lone "." or "-"
        // does not.
        if (c == u'+' || c == u'-')
            c = at(++i);
        if (c == u'.')
            return digit(i + 1);
        return digit(i);
    }

    // 4.3.7, from the character after the backslash.
    QString consumeEscape()
    {
        // A non-hex character stands for itself; the callers have already made sure it exists and
        // is no line end.
        if (!isHexDigit(at(m_pos)))
            return QString(m_text[m_pos++]);
        uint code = 0;
        for (int n = 0; n < 6 && isHexDigit(at(m_pos)); ++n, ++m_pos)
            code = code * 16 + hexValue(at(m_pos));
        // One blank after the hex digits ends the escape and is dropped, so "\41 b" reads as "Ab".
        if (isBlank(at(m_pos)))
            ++m_pos;
        // Null, surrogates and values beyond Unicode become U+FFFD; six hex digits can reach
        // 0xFFFFFF.
        if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            code = 0xFFFD;
        return QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1);
    }

    QString consumeName()
    {
        QString name;
        for (;;) {
            if (has(m_pos) && isNameChar(at(m_pos)))
                name += m_text[m_pos++];
            else if (validEscape(m_pos)) {
                ++m_pos;
                name += consumeEscape();
            } else
                return name;
        }
    }

    SelectorToken make(SelectorToken::Type type, qsizetype start, QString value = {})
    {
        SelectorToken token;
        token.type = type;
        token.start = start;
        token.end = m_pos;
        token.value = std::move(value);
        return token;
    }

    // 4.3.5: a line end inside makes a bad string, the text's end an open one.
    SelectorToken consumeString(QChar quote)
    {
        // start keeps the index of the opening quote; the value holds neither quote.
        const qsizetype start = m_pos++;
        QString value;
        for (;;) {
            if (!has(m_pos))
                return make(SelectorToken::OpenString, start);
            const QChar c = m_text[m_pos];
            if (c == quote) {
                ++m_pos;
                return make(SelectorToken::String, start, value);
            }
            if (isNewline(c))
                return make(SelectorToken::BadString, start);
            ++m_pos;
            if (c != u'\\') {
                value += c;
            } else if (!has(m_pos)) {
                // This fault points at the backslash itself, not at the string's start.
                return make(SelectorToken::EndBackslash, m_pos - 1);
            } else if (isNewline(at(m_pos))) {
                // An escaped line end is dropped from the value, and CR LF counts as one line end.
                m_pos += at(m_pos) == u'\r' && at(m_pos + 1) == u'\n' ? 2 : 1; // a continued line
            } else {
                value += consumeEscape();
            }
        }
    }

    SelectorToken next()
    {
        const qsizetype start = m_pos;
        const QChar c = m_text[m_pos];
        if (m_text.mid(m_pos).startsWith(u"/*")) {
            m_pos += 2;
            return make(SelectorToken::Comment, start);
        }
        // These come before the other tests, because otherwise '<' would fall through to a Delim
        // and the "--" of "-->" would read as an Ident.
        for (QStringView marker : {u"<!--", u"-->", u"</"}) {
            if (m_text.mid(m_pos).startsWith(marker)) {
                m_pos += marker.size();
                return make(SelectorToken::HtmlMarker, start, marker.toString());
            }
        }
        if (isBlank(c)) {
            while (isBlank(at(m_pos)))
                ++m_pos;
            return make(SelectorToken::Whitespace, start);
        }
        if (c == u'"' || c == u'\'')
            return consumeString(c);
        if (c == u'#' && (isNameChar(at(m_pos + 1)) || validEscape(m_pos + 1))) {
            ++m_pos;
            // Taken before consumeName moves m_pos: "#a1" may be an ID, "#1a" may not.
            const bool idLike = startsIdent(m_pos);
            SelectorToken token = make(SelectorToken::Hash, start, consumeName());
            token.end = m_pos;
            token.idLike = idLike;
            return token;
        }
        // Tested before identifiers, so "-1" becomes a Number and not an Ident.
        if (startsNumber(m_pos)) {
            if (c == u'+' || c == u'-')
                ++m_pos;
            while (at(m_pos) >= u'0' && at(m_pos) <= u'9')
                ++m_pos;
            // A fraction needs a digit after the dot, so "1." stops before the dot.
            if (at(m_pos) == u'.' && at(m_pos + 1) >= u'0' && at(m_pos + 1) <= u'9') {
                m_pos += 2;
                while (at(m_pos) >= u'0' && at(m_pos) <= u'9')
                    ++m_pos;
            }
            // A trailing "%" or unit belongs to the token: "-1.5em" is one Number six characters
            // long, and no value is kept.
            if (at(m_pos) == u'%')
                ++m_pos;
            else if (startsIdent(m_pos))
                consumeName();
            return make(SelectorToken::Number, start);
        }
        if (startsIdent(m_pos)) {
            QString name = consumeName();
            // A name directly followed by "(" is a Function, and its span includes the
            // parenthesis.
            if (at(m_pos) == u'(') {
                ++m_pos;
                return make(SelectorToken::Function, start, std::move(name));
            }
            return make(SelectorToken::Ident, start, std::move(name));
        }
        if (c == u'@' && startsIdent(m_pos + 1)) {
            ++m_pos;
            return make(SelectorToken::AtKeyword, start, consumeName());
        }
        // A valid escape would already have started an identifier above, so only a backslash at
        // the end or before a line end gets here.
        if (c == u'\\') {
            if (!has(m_pos + 1)) {
                ++m_pos;
                return make(SelectorToken::EndBackslash, start);
            }
            ++m_pos; // a backslash before a line end is a delimiter
            return make(SelectorToken::Delim, start, QStringLiteral("\\"));
        }
        // Advanced first so that the end of the single-character token lies past it.
        ++m_pos;
        switch (c.unicode()) {
        case u':': return make(SelectorToken::Colon, start);
        case u';': return make(SelectorToken::Semicolon, start);
        case u',': return make(SelectorToken::Comma, start);
        case u'[': return make(SelectorToken::LeftBracket, start);
        case u']': return make(SelectorToken::RightBracket, start);
        case u'(': return make(SelectorToken::LeftParen, start);
        case u')': return make(SelectorToken::RightParen, start);
        case u'{': return make(SelectorToken::LeftBrace, start);
        case u'}': return make(SelectorToken::RightBrace, start);
        default: break;
        }
        return make(SelectorToken::Delim, start, QString(c));
    }

    QStringView m_text;
    qsizetype m_pos = 0;
};

} // namespace

QList<SelectorToken> tokenizeSelectors(QStringView text)
{
    return Tokenizer(text).run();
}
