/*
 * Rewrites a typed selector into one normalized spelling by tokenizing it with tokenizeSelectors
 * and walking the tokens with a Writer. Writer::selectors handles whitespace, combinators and
 * commas at one nesting level, and passes every other token to compoundPart. compoundPart recurses
 * into selectors for the arguments of :is() and its kin, normalizes the argument of other
 * pseudo-class functions, and rewrites attribute brackets. selectorPieces works on plain text
 * instead: it splits at spaces outside quotes and brackets, then joins a lone combinator to the
 * piece after it.
 */
#include "selectorformat.h"

#include "selectortokens.h"

#include <QRegularExpression>

namespace {

using Type = SelectorToken::Type;

bool isCombinator(const SelectorToken &token)
{
    // The descendant combinator is whitespace, so it never reaches this test; selectors handles it
    // through its space flag.
    return token.type == Type::Delim && (token.value == u">" || token.value == u"+" || token.value == u"~");
}

bool isSelectorListFunction(const QString &name)
{
    // The comparison ignores case, so ":IS(" takes the selector-list path just as ":is(" does.
    for (const char *list : {"is", "where", "not", "matches", "-webkit-any", "has"}) {
        if (name.compare(QLatin1StringView(list), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool isNthFunction(const QString &name)
{
    for (const char *nth : {"nth-child", "nth-last-child", "nth-of-type", "nth-last-of-type"}) {
        if (name.compare(QLatin1StringView(nth), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

class Writer
{
public:
    // The Writer keeps only a view of the text and a reference to the token list, so both must
    // outlive it.
    Writer(QStringView text, const QList<SelectorToken> &tokens) : m_text(text), m_tokens(tokens) {}

    // The tokens from `from` up to the one that closes the level (or the
    // end), as a selector list; returns the index after the last written.
    qsizetype selectors(qsizetype from, QString &out)
    {
        // `space` only records that blanks were seen. It becomes a single space before the next
        // compound part, so blanks before a comma, a combinator or a closing parenthesis vanish.
        bool space = false;
        qsizetype i = from;
        // Stops at a RightParen without consuming it; compoundPart already knows the matching
        // index from closing and continues after it.
        while (i < m_tokens.size() && m_tokens[i].type != Type::RightParen) {
            const SelectorToken &token = m_tokens[i];
            if (token.type == Type::Whitespace) {
                space = true;
                ++i;
                continue;
            }
            if (isCombinator(token)) {
                // A combinator writes its own spaces, so "a>b" and "a  >  b" both give "a > b".
                // Right after "(" no space is added, so ":has(> img)" keeps that form.
                if (!out.isEmpty() && !out.endsWith(u'('))
                    out += u' ';
                out += token.value + u' ';
                space = false;
                ++i;
                continue;
            }
            if (token.type == Type::Comma) {
                out += QStringLiteral(", ");
                space = false;
                ++i;
                continue;
            }
            // The endsWith(' ') test keeps a space from doubling after a combinator or ", ", which
            // already end in one.
            if (space && !out.isEmpty() && !out.endsWith(u'(') && !out.endsWith(u' '))
                out += u' ';
            space = false;
            i = compoundPart(i, out);
        }
        return i;
    }

private:
    QString raw(const SelectorToken &token) const { return m_text.mid(token.start, token.end - token.start).toString(); }

    // Function tokens count as openers and are closed by a RightParen. When nothing balances, the
    // last token's index is returned.
    qsizetype closing(qsizetype open) const
    {
        int depth = 0;
        for (qsizetype i = open; i < m_tokens.size(); ++i) {
            const Type type = m_tokens[i].type;
            if (type == Type::LeftBracket || type == Type::LeftParen || type == Type::Function)
                ++depth;
            else if ((type == Type::RightBracket || type == Type::RightParen) && --depth == 0)
                return i;
        }
        return m_tokens.size() - 1;
    }

    qsizetype compoundPart(qsizetype i, QString &out)
    {
        const SelectorToken &token = m_tokens[i];
        if (token.type == Type::LeftBracket)
            return attribute(i, out);
        // For "::before" the first Colon is followed by a Colon, not an Ident, so it is written
        // raw; the second Colon then lower-cases the name.
        if (token.type == Type::Colon && i + 1 < m_tokens.size()) {
            const SelectorToken &name = m_tokens[i + 1];
            if (name.type == Type::Ident) {
                out += u':' + raw(name).toLower();
                return i + 2;
            }
            if (name.type == Type::Function) {
                out += u':' + raw(name).toLower();
                const qsizetype close = closing(i + 1);
                // The return value of selectors is not needed here, because `close` was already
                // found by closing.
                if (isSelectorListFunction(name.value))
                    selectors(i + 2, out);
                else
                    out += argument(name.value, i + 2, close);
                out += u')';
                return close + 1;
            }
        }
        out += raw(token);
        return i + 1;
    }

    // The argument of a pseudo-class that holds no selector list, blanks
    // made single; An+B of the nth pseudo-classes as prettier writes it.
    QString argument(const QString &function, qsizetype from, qsizetype close)
    {
        // Takes the source text between the first argument token and the closing parenthesis, then
        // collapses its blanks. For example, ":nth-child( 2n+1 of .a )" gives "2n+1 of .a".
        QString text = m_text.mid(m_tokens[from].start, m_tokens[close].start - m_tokens[from].start).toString();
        text = text.simplified();
        if (!isNthFunction(function))
            return text;
        static const QRegularExpression of(QStringLiteral("\\s+of\\s+"), QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch split = of.match(text);
        QString step = split.hasMatch() ? text.left(split.capturedStart()) : text;
        // With the blanks removed, "2n + 1" and "2n+1" reach the pattern in the same form. "2n+1"
        // then splits into "2n", "+", "1" and becomes "2n + 1". "-n+3" becomes "-n + 3", while
        // "odd" or "3" do not match and stay as they are.
        step.remove(u' ');
        static const QRegularExpression anb(QStringLiteral("^([+-]?[0-9]*n)([+-])([0-9]+)$"),
                                            QRegularExpression::CaseInsensitiveOption);
        if (const QRegularExpressionMatch m = anb.match(step); m.hasMatch())
            step = m.captured(1) + u' ' + m.captured(2) + u' ' + m.captured(3);
        if (!split.hasMatch())
            return step;
        // The selector list after "of", written as any other.
        QString rest;
        const QString tail = text.mid(split.capturedEnd());
        // The tail is a fresh string, so it gets its own tokens. They are kept in m_innerTokens,
        // which the inner Writer's reference points at while it runs.
        Writer inner(tail, m_innerTokens = tokenizeSelectors(tail));
        inner.selectors(0, rest);
        return step + QStringLiteral(" of ") + rest;
    }

    // Example: "[ data-x = foo ]" becomes "[data-x=\"foo\"]". Only the token right after "=" is
    // quoted, and the bracket's blanks are dropped.
    qsizetype attribute(qsizetype open, QString &out)
    {
        const qsizetype close = closing(open);
        QString inside;
        bool value = false;
        for (qsizetype i = open + 1; i < close; ++i) {
            const SelectorToken &token = m_tokens[i];
            if (token.type == Type::Whitespace)
                continue;
            if (value && (token.type == Type::Ident || token.type == Type::String)) {
                inside += quotedValue(token);
                value = false;
                continue;
            }
            if (token.type == Type::Delim && token.value == u"=") {
                inside += u'=';
                value = true;
                continue;
            }
            // A flag after a quoted value, as in "[a='b' i]", gets its space back, giving
            // "[a=\"b\" i]".
            if (token.type == Type::Ident && (inside.endsWith(u'"') || inside.endsWith(u'\'')))
                inside += u' ';
            inside += raw(token);
        }
        out += u'[' + inside + u']';
        return close + 1;
    }

    // A single-quoted value switches to double quotes only when it holds no double quote, which
    // would otherwise need escaping. So 'a' becomes "a", while 'say "hi"' stays as it is.
    QString quotedValue(const SelectorToken &token) const
    {
        const QString text = raw(token);
        if (token.type == Type::Ident)
            return u'"' + text + u'"';
        if (text.startsWith(u'\'') && !text.contains(u'"'))
            return u'"' + text.mid(1, text.size() - 2) + u'"';
        return text;
    }

    QStringView m_text;
    const QList<SelectorToken> &m_tokens;
    QList<SelectorToken> m_innerTokens;
};

} // namespace

QString formattedSelector(QStringView selector)
{
    const QList<SelectorToken> tokens = tokenizeSelectors(selector);
    QString out;
    Writer(selector, tokens).selectors(0, out);
    // trimmed drops the space a combinator leaves when it ends the selector, as in "a >".
    return out.trimmed();
}

// Each space outside quotes and brackets ends a piece. A backslash is copied together with the
// character after it, so an escaped space or quote neither splits the text nor opens a string.
QStringList selectorPieces(QStringView selector)
{
    QStringList pieces;
    QString piece;
    int depth = 0;
    QChar quote;
    for (qsizetype i = 0; i < selector.size(); ++i) {
        const QChar c = selector[i];
        if (!quote.isNull()) {
            if (c == u'\\' && i + 1 < selector.size())
                piece += c, piece += selector[++i];
            else {
                piece += c;
                if (c == quote)
                    quote = QChar();
            }
            continue;
        }
        if (c == u'"' || c == u'\'')
            quote = c;
        else if (c == u'(' || c == u'[')
            ++depth;
        else if (c == u')' || c == u']')
            --depth;
        else if (c == u'\\' && i + 1 < selector.size()) {
            piece += c;
            piece += selector[++i];
            continue;
        }
        if (c == u' ' && depth == 0) {
            pieces << piece;
            piece.clear();
            continue;
        }
        piece += c;
    }
    pieces << piece;
    // A combinator leads the piece after it.
    QStringList joined;
    // Example: "a > b c" splits into "a", ">", "b", "c" and is joined to "a", "> b", "c".
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const QString &p = pieces[i];
        if ((p == u">" || p == u"+" || p == u"~") && i + 1 < pieces.size())
            joined << p + u' ' + pieces[++i];
        else
            joined << p;
    }
    return joined;
}
