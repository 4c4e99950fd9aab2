/*
 * Turns CSS text into a stream of events for a CssReceiver. The Tokenizer normalizes line ends,
 * NULs and lone surrogates once, then yields one token per next() call. The Parser keeps one token
 * of lookahead in m_current and walks rules, at-rules and declarations, calling the receiver in
 * reading order. For each construct it builds components: a token, plus its children when it opens
 * a block or function. Each construct has a component budget and a nesting limit; past either,
 * tokens are skipped by counting brackets. The public entry points read a sheet or a declaration
 * list, decode sheet bytes, and serialize components back to text.
 */
#include "cssreader.h"

#include "textdecoding.h"

#include <QStringDecoder>
#include <QStringList>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// --- Tokenizer -------------------------------------------------------------

constexpr char32_t replacement = 0xFFFD;

// Only '\n' is tested, because the constructor has already turned "\r\n", a lone '\r' and '\f'
// into '\n'.
bool isNewline(char32_t c) { return c == '\n'; }
bool isWhitespace(char32_t c) { return c == '\n' || c == '\t' || c == ' '; }
bool isDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char32_t c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// Every UTF-16 unit at or above 0x80 passes, including each half of a surrogate pair.
bool isIdentStart(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80; }
bool isIdentChar(char32_t c) { return isIdentStart(c) || isDigit(c) || c == '-'; }
// Tab and '\n' are excluded, and preprocessing leaves no '\r' or '\f'. A character that passes
// makes an unquoted url() bad.
bool isNonPrintable(char32_t c) { return c <= 0x08 || c == 0x0B || (c >= 0x0E && c <= 0x1F) || c == 0x7F; }

// Reads the text by UTF-16 unit through m_pos. Preprocessing replaces every NUL, so at() returning
// 0 can only mean the end has been passed.
class Tokenizer
{
public:
    explicit Tokenizer(QStringView css)
    {
        // Preprocessing: one kind of line end, no NUL, no lone surrogate. A
        // surrogate pair stays two units: both count as ident characters, as
        // the code point would, and are appended in turn. A sheet that needs
        // no change, as most do, is read where it lies.
        auto needsChange = [](QStringView text, qsizetype i) {
            const char16_t c = text[i].unicode();
            if (c == '\r' || c == '\f' || c == 0)
                return true;
            // A high surrogate needs a change when it is the last unit or the next unit is not a
            // low surrogate.
            if (QChar::isHighSurrogate(c))
                return i + 1 >= text.size() || !text[i + 1].isLowSurrogate();
            // A low surrogate is kept only right after a high one. A low surrogate at index 0 is
            // always replaced.
            return QChar::isLowSurrogate(c) && (i == 0 || !text[i - 1].isHighSurrogate());
        };
        // Finds the first unit that needs a change. If there is none, m_input views the caller's
        // text directly, so that text must outlive the Tokenizer.
        qsizetype first = 0;
        while (first < css.size() && !needsChange(css, first))
            ++first;
        if (first == css.size()) {
            m_input = css;
            return;
        }
        // The unchanged prefix is copied in one go, and only the rest is rewritten unit by unit.
        // For example, "a\r\nb" becomes "a\nb".
        m_own.reserve(css.size());
        m_own.append(css.first(first));
        for (qsizetype i = first; i < css.size(); ++i) {
            char16_t c = css[i].unicode();
            if (c == '\r') {
                // For a "\r\n" pair, the '\n' is skipped so that the pair yields a single newline.
                if (i + 1 < css.size() && css[i + 1] == u'\n')
                    ++i;
                c = '\n';
            } else if (c == '\f') {
                c = '\n';
            } else if (needsChange(css, i)) {
                c = char16_t(replacement);
            }
            m_own.append(QChar(c));
        }
        m_input = m_own;
    }

    CssToken next();

private:
    // Returns the unit at m_pos + offset, or 0 past the end. Lookahead tests can therefore peek
    // beyond the input without a bounds check.
    char32_t at(std::size_t offset = 0) const
    {
        return m_pos + offset < std::size_t(m_input.size()) ? m_input[qsizetype(m_pos + offset)].unicode() : 0;
    }
    bool atEnd(std::size_t offset = 0) const { return m_pos + offset >= std::size_t(m_input.size()); }
    // A backslash starts an escape unless it is the last unit or is followed by a newline; in a
    // string, that second case is a line continuation.
    bool validEscape(std::size_t offset = 0) const
    {
        return at(offset) == '\\' && !atEnd(offset + 1) && !isNewline(at(offset + 1));
    }
    // Checks whether the text here would start an identifier. True for "a", "-a", "--", "-\41" and
    // "\41"; false for "-1" and "-".
    bool startsIdent(std::size_t offset = 0) const
    {
        const char32_t c = at(offset);
        if (atEnd(offset))
            return false;
        if (c == '-')
            return (!atEnd(offset + 1) && (isIdentStart(at(offset + 1)) || at(offset + 1) == '-'))
                || validEscape(offset + 1);
        if (isIdentStart(c))
            return true;
        return validEscape(offset);
    }
    // Checks whether the text here would start a number. True for "5", "+5", "-.5" and ".5"; false
    // for "+.", "." and "-a".
    bool startsNumber(std::size_t offset = 0) const
    {
        const char32_t c = at(offset);
        if (c == '+' || c == '-')
            return isDigit(at(offset + 1)) || (at(offset + 1) == '.' && isDigit(at(offset + 2)));
        if (c == '.')
            return isDigit(at(offset + 1));
        return !atEnd(offset) && isDigit(c);
    }

    // An escape can give a code point above 0xFFFF, for example "\1F600". Such a value is stored
    // as a surrogate pair, here D83D DE00.
    static void append(QString &text, char32_t c)
    {
        if (c > 0xFFFF) {
            text += QChar(QChar::highSurrogate(c));
            text += QChar(QChar::lowSurrogate(c));
        } else {
            text += QChar(char16_t(c));
        }
    }

    // After the backslash.
    char32_t consumeEscape()
    {
        // A backslash at the very end yields U+FFFD.
        if (atEnd())
            return replacement;
        char32_t c = at();
        ++m_pos;
        // Any character that is not a hex digit stands for itself, so "\;" gives ';'.
        if (!isHexDigit(c))
            return c;
        // OR-ing with 0x20 lowercases 'A'–'F', so one formula covers both cases.
        auto hex = [](char32_t h) -> char32_t {
            return isDigit(h) ? h - '0' : (h | 0x20) - 'a' + 10;
        };
        char32_t value = hex(c);
        // Reads at most six hex digits in all, counting the first. In "\41 b", the value is 0x41
        // ('A').
        for (int count = 1; count < 6 && isHexDigit(at()) && !atEnd(); ++count, ++m_pos)
            value = value * 16 + hex(at());
        // One whitespace after a hex escape belongs to the escape, so "\41 b" reads as "Ab" and
        // not "A b".
        if (isWhitespace(at()) && !atEnd())
            ++m_pos;
        // Zero, surrogate values and values beyond 0x10FFFF all become U+FFFD.
        if (value == 0 || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF)
            return replacement;
        return value;
    }

    // From here, the characters for which `plain` holds, appended at once:
    // a long name or string costs one copy, not one append per character.
    template<typename Plain>
    bool appendRun(QString &text, Plain plain)
    {
        // Returns whether the run advanced, so a caller can tell a plain run from a character that
        // needs its own handling.
        const std::size_t start = m_pos;
        while (!atEnd() && plain(at()))
            ++m_pos;
        text.append(m_input.sliced(qsizetype(start), qsizetype(m_pos - start)));
        return m_pos > start;
    }

    // Alternates between runs of ident characters and escapes, and stops at the first other
    // character without consuming it. For example, "a\62 c" gives "abc".
    QString consumeIdentSequence()
    {
        QString text;
        for (;;) {
            const char32_t c = at();
            if (!atEnd() && isIdentChar(c)) {
                appendRun(text, isIdentChar);
            } else if (validEscape()) {
                ++m_pos;
                append(text, consumeEscape());
            } else {
                return text;
            }
        }
    }

    // The caller has consumed the opening quote; `ending` is that same quote, so the other quote
    // kind may appear inside.
    CssToken consumeString(char32_t ending)
    {
        CssToken token{CssToken::String, {}};
        for (;;) {
            if (atEnd())
                return token; // a parse error, but the string stands
            const char32_t c = at();
            if (c == ending) {
                ++m_pos;
                return token;
            }
            if (isNewline(c)) {
                token.type = CssToken::BadString; // the newline is left for the next token
                return token;
            }
            // Copies a run of plain characters at once. When c is not a backslash it cannot be the
            // ending quote or a newline, so this run always advances.
            if (c != '\\' && appendRun(token.text, [ending](char32_t d) {
                    return d != ending && d != '\\' && !isNewline(d);
                }))
                continue;
            // Consumes the backslash.
            ++m_pos;
            if (c == '\\') {
                // A backslash at the end of the input adds nothing.
                if (atEnd())
                    continue;
                // A backslash followed by a newline is a line continuation: both are dropped and
                // no character is added.
                if (isNewline(at()))
                    ++m_pos;
                else
                    append(token.text, consumeEscape());
            } else {
                append(token.text, c);
            }
        }
    }

    // Builds the numeric text: an optional sign, digits, a fraction only when '.' is followed by a
    // digit, and an exponent only when 'e' is followed by a digit, signed or not. "1.5e3px" gives
    // 1500 with unit "px", and "12e" gives 12 with unit "e".
    CssToken consumeNumeric()
    {
        CssToken token;
        QString repr;
        if (at() == '+' || at() == '-')
            append(repr, at()), ++m_pos;
        while (isDigit(at()) && !atEnd())
            append(repr, at()), ++m_pos;
        if (at() == '.' && isDigit(at(1))) {
            append(repr, at()), ++m_pos;
            while (isDigit(at()) && !atEnd())
                append(repr, at()), ++m_pos;
        }
        if ((at() == 'e' || at() == 'E')
            && (isDigit(at(1)) || ((at(1) == '+' || at(1) == '-') && isDigit(at(2))))) {
            append(repr, at()), ++m_pos;
            if (at() == '+' || at() == '-')
                append(repr, at()), ++m_pos;
            while (isDigit(at()) && !atEnd())
                append(repr, at()), ++m_pos;
        }
        bool ok = false;
        // Parsing fails only outside the range of a double, since repr holds a well-formed number.
        token.number = repr.toDouble(&ok);
        if (!ok) {
            // Out of the range of a double: CSS clamps a number too large
            // to the largest one, and one too small is zero.
            token.number = std::isinf(token.number) ? std::copysign(std::numeric_limits<double>::max(), token.number)
                                                    : 0;
        }
        // `written` keeps the sign and digits as typed, so "+05" keeps its text while `number` is
        // 5.
        token.written = repr;
        // A unit takes precedence over '%': "5%" is a Percentage, and "5px" is a Dimension.
        if (startsIdent()) {
            token.type = CssToken::Dimension;
            token.text = consumeIdentSequence();
        } else if (at() == '%' && !atEnd()) {
            ++m_pos;
            token.type = CssToken::Percentage;
        } else {
            token.type = CssToken::Number;
        }
        return token;
    }

    // Skips to just past the next ')' or to the end. Escapes are consumed whole, so "\)" does not
    // end the url.
    void consumeBadUrlRemnants()
    {
        while (!atEnd()) {
            const char32_t c = at();
            if (c == ')') {
                ++m_pos;
                return;
            }
            if (validEscape()) {
                ++m_pos;
                consumeEscape();
            } else {
                ++m_pos;
            }
        }
    }

    // Reads an unquoted url(...) whose "url(" is already consumed; leading blanks are skipped.
    // "url( a.png )" gives Url "a.png". Blanks in the middle, a quote, '(', a non-printable
    // character or a bad escape give BadUrl with no text.
    CssToken consumeUrl()
    {
        CssToken token{CssToken::Url, {}};
        while (isWhitespace(at()) && !atEnd())
            ++m_pos;
        for (;;) {
            // An unclosed url at the end of the input still yields the Url read so far.
            if (atEnd())
                return token;
            const char32_t c = at();
            if (c == ')') {
                ++m_pos;
                return token;
            }
            // Blanks are allowed only before the closing ')'. "url(a b)" therefore becomes BadUrl.
            if (isWhitespace(c)) {
                while (isWhitespace(at()) && !atEnd())
                    ++m_pos;
                if (atEnd() || at() == ')') {
                    if (!atEnd())
                        ++m_pos;
                    return token;
                }
                consumeBadUrlRemnants();
                return {CssToken::BadUrl, {}};
            }
            if (c == '"' || c == '\'' || c == '(' || isNonPrintable(c)) {
                consumeBadUrlRemnants();
                return {CssToken::BadUrl, {}};
            }
            if (c == '\\') {
                if (validEscape()) {
                    ++m_pos;
                    append(token.text, consumeEscape());
                } else {
                    consumeBadUrlRemnants();
                    return {CssToken::BadUrl, {}};
                }
                continue;
            }
            appendRun(token.text, [](char32_t d) {
                return d != ')' && !isWhitespace(d) && d != '"' && d != '\'' && d != '(' && d != '\\'
                    && !isNonPrintable(d);
            });
        }
    }

    // "url(" followed by a quote, with at most blanks before it, becomes a Function named "url"
    // whose string is tokenized separately; addressesOf reads it from there. Any other "url("
    // becomes a Url token.
    CssToken consumeIdentLike()
    {
        const QString name = consumeIdentSequence();
        if (name.compare(u"url", Qt::CaseInsensitive) == 0 && at() == '(' && !atEnd()) {
            ++m_pos;
            // Skips blanks while the next unit is also blank, leaving at most one. The line below
            // then looks past that one blank.
            while (isWhitespace(at()) && isWhitespace(at(1)) && !atEnd(1))
                ++m_pos;
            const char32_t c = isWhitespace(at()) ? at(1) : at();
            if (c == '"' || c == '\'')
                return {CssToken::Function, name};
            return consumeUrl();
        }
        if (at() == '(' && !atEnd()) {
            ++m_pos;
            return {CssToken::Function, name};
        }
        return {CssToken::Ident, name};
    }

    QString m_own; // the preprocessed sheet, where it needed a change
    QStringView m_input;
    std::size_t m_pos = 0;
};

// Skips any number of comments before the token. An unclosed comment runs to the end of the input.
CssToken Tokenizer::next()
{
    // Comments are dropped here, as the tokenizer of the standard does.
    while (at() == '/' && at(1) == '*') {
        m_pos += 2;
        while (!atEnd() && !(at() == '*' && at(1) == '/'))
            ++m_pos;
        m_pos = std::min(m_pos + 2, std::size_t(m_input.size()));
    }
    if (atEnd())
        return {};
    const char32_t c = at();
    auto single = [this](CssToken::Type type) {
        ++m_pos;
        return CssToken{type, {}};
    };
    if (isWhitespace(c)) {
        while (isWhitespace(at()) && !atEnd())
            ++m_pos;
        return {CssToken::Whitespace, {}};
    }
    if (c == '"' || c == '\'') {
        ++m_pos;
        return consumeString(c);
    }
    // '#' followed by an ident character or an escape gives a Hash. Digits count, so "#36c" and
    // "#123" both give Hash tokens. A lone '#' is a Delim.
    if (c == '#') {
        if ((!atEnd(1) && isIdentChar(at(1))) || validEscape(1)) {
            ++m_pos;
            return {CssToken::Hash, consumeIdentSequence()};
        }
        ++m_pos;
        return {CssToken::Delim, QStringLiteral("#")};
    }
    switch (c) {
    case '(': return single(CssToken::LeftParen);
    case ')': return single(CssToken::RightParen);
    case ',': return single(CssToken::Comma);
    case ':': return single(CssToken::Colon);
    case ';': return single(CssToken::Semicolon);
    case '[': return single(CssToken::LeftBracket);
    case ']': return single(CssToken::RightBracket);
    case '{': return single(CssToken::LeftBrace);
    case '}': return single(CssToken::RightBrace);
    default: break;
    }
    // A '+' or '.' that does not start a number falls through to a Delim.
    if (c == '+' || c == '.') {
        if (startsNumber())
            return consumeNumeric();
    } else if (c == '-') {
        // The order of tests matters. "-5" is a number, "-->" is CDC, "-moz-x" and "--v" are
        // idents, and anything else gives a '-' Delim.
        if (startsNumber())
            return consumeNumeric();
        if (at(1) == '-' && at(2) == '>') {
            m_pos += 3;
            return {CssToken::Cdc, {}};
        }
        if (startsIdent())
            return consumeIdentLike();
    } else if (c == '<') {
        if (at(1) == '!' && at(2) == '-' && at(3) == '-') {
            m_pos += 4;
            return {CssToken::Cdo, {}};
        }
    } else if (c == '@') {
        if (startsIdent(1)) {
            ++m_pos;
            return {CssToken::AtKeyword, consumeIdentSequence()};
        }
    } else if (c == '\\') {
        if (validEscape())
            return consumeIdentLike();
    } else if (isDigit(c)) {
        return consumeNumeric();
    } else if (isIdentStart(c)) {
        return consumeIdentLike();
    }
    // Any other character is a one-character Delim. One example is the '!' that isImportant looks
    // for.
    ++m_pos;
    CssToken delim{CssToken::Delim, {}};
    append(delim.text, c);
    return delim;
}

// --- Parser ----------------------------------------------------------------

CssToken::Type closingOf(CssToken::Type open)
{
    // A function closes with ')', the same as a parenthesis.
    switch (open) {
    case CssToken::LeftBrace: return CssToken::RightBrace;
    case CssToken::LeftBracket: return CssToken::RightBracket;
    default: return CssToken::RightParen; // a paren or a function
    }
}

bool opensBlock(CssToken::Type type)
{
    return type == CssToken::LeftBrace || type == CssToken::LeftBracket || type == CssToken::LeftParen
        || type == CssToken::Function;
}

// Declared ahead because the Parser below calls them.
bool isImportant(const CssComponents &value, std::size_t *end);
void trim(CssComponents &value);

// Whether a media query asks for a feature's value: for a dark scheme
// "prefers-color-scheme", ":" and "dark" in a row, blanks aside, in one of
// its parentheses at any depth. Looked at where the components lie.
bool asksFor(const CssComponents &parts, QStringView feature, QStringView value)
{
    // Only parenthesized components are searched. "(prefers-color-scheme: dark)" has the children
    // Ident, Colon, Whitespace, Ident; blanks are skipped, so the window [Ident, Colon] is
    // followed by "dark" and the search matches.
    for (const CssComponent &part : parts) {
        if (!part.is(CssToken::LeftParen))
            continue;
        const CssComponent *last[2] = {nullptr, nullptr};
        for (const CssComponent &c : part.children) {
            if (c.is(CssToken::Whitespace))
                continue;
            // last[0] is set only once both slots are filled, so last[1] is never null here.
            if (last[0] && last[0]->isIdent(feature) && last[1]->is(CssToken::Colon) && c.isIdent(value))
                return true;
            last[0] = last[1];
            last[1] = &c;
        }
        // Recursing into the children finds nested forms such as "not (a and
        // (prefers-color-scheme: dark))".
        if (asksFor(part.children, feature, value))
            return true;
    }
    return false;
}

// The sheet goes to the receiver as it is read: only the construct being
// read (one selector, one declaration, one part of a media query) is held,
// and each of those at most maxCssComponents components.
class Parser
{
public:
    // Reads the first token, so every method starts with the first unread token in m_current.
    Parser(QStringView css, CssReceiver &receiver) : m_tokens(css), m_receiver(receiver) { advance(); }

    // A nested call returns at '}' and leaves it for parseAtRule to consume. At the top level, a
    // stray '}' becomes the first selector component of a qualified rule.
    void parseRules(bool topLevel, const CssRuleMedia &media, int depth)
    {
        for (;;) {
            switch (m_current.type) {
            case CssToken::EndOfInput:
                return;
            case CssToken::RightBrace:
                if (!topLevel)
                    return; // the caller takes it
                break;      // a stray one starts a qualified rule below
            case CssToken::Whitespace:
                advance();
                continue;
            // CDO and CDC are skipped only at the top level; inside a block they start a qualified
            // rule.
            case CssToken::Cdo:
            case CssToken::Cdc:
                if (topLevel) {
                    advance();
                    continue;
                }
                break;
            case CssToken::AtKeyword:
                parseAtRule(media, depth);
                continue;
            default:
                break;
            }
            parseQualifiedRule(media, depth);
        }
    }

    // Declarations up to `closing`, which is left for the caller, or to the
    // end. Each runs to the next semicolon at this level; a stretch that is
    // none (an at-rule ends with its own block) is thrown away.
    void parseDeclarations(CssToken::Type closing, int depth)
    {
        auto ends = [&] {
            return m_current.type == CssToken::Semicolon || m_current.type == closing
                || m_current.type == CssToken::EndOfInput;
        };
        for (;;) {
            // Kept so that the skip loop below can tell when the stretch began with an at-rule.
            const CssToken::Type first = m_current.type;
            if (first == closing || first == CssToken::EndOfInput)
                return;
            if (first == CssToken::Whitespace || first == CssToken::Semicolon) {
                advance();
                continue;
            }
            // An Ident, optional blanks, then ':' make a declaration. An Ident without a colon
            // falls through to the skip loop, its name already consumed.
            if (first == CssToken::Ident) {
                const QString name = m_current.text;
                advance();
                while (m_current.type == CssToken::Whitespace)
                    advance();
                if (m_current.type == CssToken::Colon) {
                    advance();
                    CssDeclaration declaration;
                    // Each declaration value gets a fresh component budget.
                    startConstruct();
                    while (!ends())
                        keepComponent(declaration.value, depth);
                    // On overflow, keepComponent has skipped the rest up to ';' or the closing
                    // token, so the loop resumes there.
                    if (m_overflow)
                        continue; // too long to be any value; dropped as an invalid one
                    // Custom properties keep their case, while other names are lowercased: "COLOR"
                    // becomes "color", but "--Main" stays as it is.
                    declaration.name = name.startsWith(u"--") ? name : name.toLower();
                    std::size_t importantAt = 0;
                    // "red !important" gives [red, ws, !, important]. The end is 2, so the value
                    // is cut to [red, ws] and then trimmed to [red].
                    if (isImportant(declaration.value, &importantAt)) {
                        declaration.important = true;
                        declaration.value.resize(importantAt);
                    }
                    trim(declaration.value);
                    m_receiver.declaration(std::move(declaration));
                    continue;
                }
            }
            // Skips the stretch up to ';' or the closing token. A stretch that began with an
            // at-rule stops after its first {} block, so in "@x { a: b } color: red" the
            // declaration "color: red" is still read.
            while (!ends()) {
                const bool block = m_current.type == CssToken::LeftBrace;
                skipComponent();
                if (block && first == CssToken::AtKeyword)
                    break;
            }
        }
    }

private:
    void advance() { m_current = m_tokens.next(); }

    // Must be called before each construct. It also clears any overflow left by the previous
    // construct.
    void startConstruct()
    {
        m_left = maxCssComponents;
        m_overflow = false;
    }

    // The current token starts a component; consumes it whole, keeping what
    // the construct's budget allows.
    CssComponent consumeComponent(int depth)
    {
        // Every component, nested ones included, costs one unit. After maxCssComponents
        // components, the next one sets m_overflow, which stays set until the next startConstruct.
        if (m_left > 0)
            --m_left;
        else
            m_overflow = true;
        CssComponent component{m_current, {}};
        const CssToken::Type type = m_current.type;
        advance();
        if (opensBlock(type)) {
            const CssToken::Type closing = closingOf(type);
            while (m_current.type != closing && m_current.type != CssToken::EndOfInput) {
                // At the nesting limit, or once over budget, the rest of the block is skipped. The
                // component keeps the children read so far.
                if (depth >= maxCssNesting || m_overflow) {
                    skipTo(closing);
                    return component;
                }
                component.children.push_back(consumeComponent(depth + 1));
            }
            // A block left open at the end of the input counts as closed.
            if (m_current.type == closing)
                advance();
        }
        return component;
    }

    void keepComponent(CssComponents &into, int depth)
    {
        if (m_overflow)
            skipComponent();
        else
            into.push_back(consumeComponent(depth));
    }

    // Consumes the component that starts here without keeping any of it.
    void skipComponent()
    {
        const CssToken::Type type = m_current.type;
        advance();
        if (opensBlock(type))
            skipTo(closingOf(type));
    }

    // Skips the rest of a block, and the blocks in it, by counting.
    void skipTo(CssToken::Type closing)
    {
        // Keeps a stack of the closers still expected, stored as bytes. In "a(b}c)}" with '}'
        // expected, the '}' inside the parentheses is passed over; ')' pops, and only the last '}'
        // ends the skip.
        std::vector<std::uint8_t> open{std::uint8_t(closing)};
        while (!open.empty() && m_current.type != CssToken::EndOfInput) {
            const CssToken::Type type = m_current.type;
            if (type == CssToken::Type(open.back()))
                open.pop_back();
            else if (opensBlock(type))
                open.push_back(std::uint8_t(closingOf(type)));
            advance();
        }
    }

    void parseAtRule(const CssRuleMedia &outer, int depth)
    {
        // At-rule names are compared case-insensitively, through lowercasing.
        const QString name = m_current.text.toLower();
        advance();
        // An @import counts only before the first qualified rule with a block.
        const bool import = name == u"import" && !m_anyRule;
        const bool media = name == u"media";
        QStringList addresses;
        bool address = false, screen = false, other = false;
        CssRuleMedia inner = outer;
        // The prelude also stops at '}', so an unfinished at-rule at the end of a block leaves the
        // enclosing brace for its owner.
        while (m_current.type != CssToken::Semicolon && m_current.type != CssToken::LeftBrace
               && m_current.type != CssToken::EndOfInput && m_current.type != CssToken::RightBrace) {
            // Only @media preludes and the first non-blank component of an @import are built; all
            // other prelude parts are skipped.
            if (m_current.type == CssToken::Whitespace || !(media || (import && !address))) {
                skipComponent();
                continue;
            }
            // Each prelude component gets its own budget.
            startConstruct();
            const CssComponent part = consumeComponent(depth + 1);
            if (import) {
                // Only the address; media lists after it are not weighed.
                address = true;
                addresses = addressesOf(part);
            } else {
                // Screens may match a query list that is not one of print
                // or speech alone.
                if (part.is(CssToken::Ident)) {
                    if (part.isIdent(u"print") || part.isIdent(u"speech"))
                        other = true;
                    else if (!part.isIdent(u"only") && !part.isIdent(u"and"))
                        screen = true;
                } else if (part.isBlock()) {
                    // "screen and (…)" sets screen, "print" sets other, and "not print" sets
                    // screen through "not". "print, (min-width: 1px)" sets both, and the block is
                    // then read.
                    screen = true;
                }
                // Both flags only accumulate, and `inner` starts as a copy of `outer`, so a nested
                // @media keeps the flags of the @media around it.
                inner.darkScheme = inner.darkScheme || asksFor({part}, u"prefers-color-scheme", u"dark");
                inner.moreContrast = inner.moreContrast || asksFor({part}, u"prefers-contrast", u"more");
            }
        }
        // With no block, this is a statement at-rule: its addresses are sent after ';', or at '}'
        // or the end. An @import that has a block goes on and is skipped, and its addresses are
        // never sent.
        if (m_current.type != CssToken::LeftBrace) {
            if (m_current.type == CssToken::Semicolon)
                advance();
            for (const QString &each : addresses)
                m_receiver.import(each);
            return;
        }
        advance(); // the brace
        // Only @supports, @layer and @media blocks are read as rules, and @supports conditions are
        // not weighed. An @media prelude with no media types is entered.
        const bool enter = name == u"supports" || name == u"layer" || media;
        if (enter && depth < maxCssNesting && (!media || screen || !other)) {
            parseRules(false, inner, depth + 1);
            // Consumes the '}' that the nested parseRules left.
            if (m_current.type == CssToken::RightBrace)
                advance();
        } else {
            skipTo(CssToken::RightBrace);
        }
    }

    // Calls the receiver in this order: ruleStarts, then selector for each comma-separated
    // selector, then blockStarts, declarations and ruleEnds. A rule without a block ends in
    // ruleDropped instead. "a, b { color: red }" gives selector [a], selector [b], then one
    // declaration.
    void parseQualifiedRule(const CssRuleMedia &media, int depth)
    {
        m_receiver.ruleStarts(media);
        CssComponents selector;
        auto finishSelector = [&] {
            trim(selector);
            // A selector that went over its budget is reported as an empty list.
            m_receiver.selector(m_overflow ? CssComponents() : selector);
            selector.clear();
            startConstruct();
        };
        startConstruct();
        while (m_current.type != CssToken::LeftBrace && m_current.type != CssToken::EndOfInput) {
            // Inside a block, a '}' ends the enclosing block: the rule is dropped, and the brace
            // is left for parseRules to return on.
            if (m_current.type == CssToken::RightBrace && depth > 0) {
                m_receiver.ruleDropped(); // the enclosing block ends
                return;
            }
            // Only commas at this level split selectors. Commas inside brackets are children, so
            // ":is(a, b)" stays one selector.
            if (m_current.type == CssToken::Comma) {
                finishSelector();
                advance();
                continue;
            }
            keepComponent(selector, depth + 1);
        }
        if (m_current.type == CssToken::EndOfInput) {
            m_receiver.ruleDropped(); // a rule without a block
            return;
        }
        finishSelector();
        // Set only after a rule with a block, which is what ends the window for @import.
        m_anyRule = true;
        m_receiver.blockStarts();
        advance(); // the brace
        // Past the nesting limit the block is skipped, but ruleEnds is still sent to match
        // blockStarts.
        if (depth >= maxCssNesting) {
            skipTo(CssToken::RightBrace);
        } else {
            parseDeclarations(CssToken::RightBrace, depth + 1);
            if (m_current.type == CssToken::RightBrace)
                advance();
        }
        m_receiver.ruleEnds();
    }

    // A String gives its text, as in @import "a.css". So does a Url token, as in url(a.css). For a
    // quoted url("a.css"), which the tokenizer makes a Function, each String child is taken.
    static QStringList addressesOf(const CssComponent &part)
    {
        QStringList addresses;
        if (part.is(CssToken::String) || part.is(CssToken::Url))
            addresses << part.token.text;
        else if (part.isFunction() && part.token.text.compare(u"url", Qt::CaseInsensitive) == 0) {
            for (const CssComponent &argument : part.children)
                if (argument.is(CssToken::String))
                    addresses << argument.token.text;
        }
        return addresses;
    }

    Tokenizer m_tokens;
    CssReceiver &m_receiver;
    CssToken m_current;
    bool m_anyRule = false; // @import counts only before the first rule
    int m_left = 0;         // of the construct's components
    // Set once the budget runs out; startConstruct clears it.
    bool m_overflow = false;
};

// "!IMPORTANT" and "! important" also match, because isIdent ignores case and blanks are skipped.
// `end` is written only when the result is true.
bool isImportant(const CssComponents &value, std::size_t *end)
{
    // The last two non-blank components "!" "important" mark it.
    std::size_t i = value.size();
    while (i > 0 && value[i - 1].is(CssToken::Whitespace))
        --i;
    if (i == 0 || !value[i - 1].isIdent(u"important"))
        return false;
    --i;
    while (i > 0 && value[i - 1].is(CssToken::Whitespace))
        --i;
    if (i == 0 || !value[i - 1].is(CssToken::Delim) || value[i - 1].token.text != u"!")
        return false;
    *end = i - 1;
    return true;
}

// Removes blanks at both ends only; blanks between components and inside blocks stay.
void trim(CssComponents &value)
{
    while (!value.empty() && value.back().is(CssToken::Whitespace))
        value.pop_back();
    std::size_t start = 0;
    while (start < value.size() && value[start].is(CssToken::Whitespace))
        ++start;
    value.erase(value.begin(), value.begin() + qsizetype(start));
}

} // namespace

bool CssComponent::isIdent(QStringView name) const
{
    // Only Ident tokens match. A String "dark" or a Function "dark(" never does.
    return token.type == CssToken::Ident && token.text.compare(name, Qt::CaseInsensitive) == 0;
}

namespace {

// Collects the declarations of a style attribute.
class Collector : public CssReceiver
{
public:
    // Declarations in the order they were read.
    CssDeclarations declarations;

    // A style attribute has no rules or imports, so every other event is ignored.
    void import(const QString &) override {}
    void ruleStarts(const CssRuleMedia &) override {}
    void selector(const CssComponents &) override {}
    void ruleDropped() override {}
    void blockStarts() override {}
    void declaration(CssDeclaration &&declaration) override { declarations.push_back(std::move(declaration)); }
    void ruleEnds() override {}
};

} // namespace

void readCssStyleSheet(QStringView css, CssReceiver &receiver)
{
    // Runs at the top level with default media and depth 0. The receiver is called during this
    // call, and css need only outlive it.
    Parser(css, receiver).parseRules(true, CssRuleMedia{}, 0);
}

void readCssDeclarations(QStringView css, CssReceiver &receiver)
{
    // EndOfInput is the only closing token, so a stray '}' is skipped as a stretch that is not a
    // declaration.
    Parser(css, receiver).parseDeclarations(CssToken::EndOfInput, 0);
}

CssDeclarations parseCssDeclarations(QStringView css)
{
    Collector collector;
    readCssDeclarations(css, collector);
    return std::move(collector.declarations);
}

QString decodeCssBytes(const QByteArray &bytes)
{
    // The order is: byte order mark first, then an @charset at the very start, then UTF-8 with a
    // Windows-1252 fallback.
    if (std::optional<QString> marked = decodeByteOrderMark(bytes))
        return std::move(*marked);
    if (bytes.startsWith("@charset \"")) {
        // 10 is the length of `@charset "`. end > 10 rejects an empty label, and any label that
        // namesWindows1252 does not accept falls through to the UTF-8 path.
        const qsizetype end = bytes.indexOf("\";", 10);
        if (end > 10 && namesWindows1252(bytes.mid(10, end - 10).toLower(), LabelSource::StyleSheet))
            return decodeWindows1252(bytes);
    }
    return decodeUtf8ElseWindows1252(bytes);
}

// Serializes a component back to CSS, not exactly as written. Comments are gone, blank runs become
// one space, strings use double quotes, and open blocks get their closer. Numbers are reprinted
// from their value, so "1.50em" becomes "1.5em".
QString cssText(const CssComponent &c)
{
    const CssToken &t = c.token;
    // 'g' with 10 significant digits: 1.5 prints as "1.5".
    auto number = [&t] { return QString::number(t.number, 'g', 10); };
    switch (t.type) {
    case CssToken::Ident: return t.text;
    case CssToken::Function: return t.text + u'(' + cssText(c.children) + u')';
    case CssToken::AtKeyword: return u'@' + t.text;
    case CssToken::Hash: return u'#' + t.text;
    case CssToken::String: return u'"' + t.text + u'"';
    // A BadString keeps none of its text, only the opening quote.
    case CssToken::BadString: return QStringLiteral("\"");
    case CssToken::Url: return QStringLiteral("url(") + t.text + u')';
    case CssToken::BadUrl: return QStringLiteral("url()");
    case CssToken::Delim: return t.text;
    case CssToken::Number: return number();
    case CssToken::Percentage: return number() + u'%';
    case CssToken::Dimension: return number() + t.text;
    case CssToken::Whitespace: return QStringLiteral(" ");
    case CssToken::Cdo: return QStringLiteral("<!--");
    case CssToken::Cdc: return QStringLiteral("-->");
    case CssToken::Colon: return QStringLiteral(":");
    case CssToken::Semicolon: return QStringLiteral(";");
    case CssToken::Comma: return QStringLiteral(",");
    case CssToken::LeftBracket: return u'[' + cssText(c.children) + u']';
    case CssToken::LeftParen: return u'(' + cssText(c.children) + u')';
    case CssToken::LeftBrace: return u'{' + cssText(c.children) + u'}';
    case CssToken::RightBracket: return QStringLiteral("]");
    case CssToken::RightParen: return QStringLiteral(")");
    case CssToken::RightBrace: return QStringLiteral("}");
    // An EndOfInput component serializes as the empty string.
    case CssToken::EndOfInput: break;
    }
    return {};
}

QString cssText(const CssComponents &components)
{
    QString text;
    for (const CssComponent &c : components)
        text += cssText(c);
    return text;
}

// Only top-level blanks are dropped; the children of blocks and functions keep theirs.
CssComponents withoutWhitespace(const CssComponents &components)
{
    CssComponents kept;
    for (const CssComponent &c : components)
        if (!c.is(CssToken::Whitespace))
            kept.push_back(c);
    return kept;
}
