#include "cssreader.h"

#include <QStringDecoder>

namespace {

// --- Tokenizer -------------------------------------------------------------

constexpr char32_t replacement = 0xFFFD;

bool isNewline(char32_t c) { return c == '\n'; }
bool isWhitespace(char32_t c) { return c == '\n' || c == '\t' || c == ' '; }
bool isDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char32_t c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool isIdentStart(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80; }
bool isIdentChar(char32_t c) { return isIdentStart(c) || isDigit(c) || c == '-'; }
bool isNonPrintable(char32_t c) { return c <= 0x08 || c == 0x0B || (c >= 0x0E && c <= 0x1F) || c == 0x7F; }

class Tokenizer
{
public:
    explicit Tokenizer(QStringView css)
    {
        // Preprocessing: one kind of line end, no NUL, code points whole.
        m_input.reserve(std::size_t(css.size()) + 1);
        for (qsizetype i = 0; i < css.size(); ++i) {
            char32_t c = css[i].unicode();
            if (QChar::isHighSurrogate(c) && i + 1 < css.size() && css[i + 1].isLowSurrogate()) {
                c = QChar::surrogateToUcs4(css[i], css[i + 1]);
                ++i;
            } else if (QChar::isSurrogate(c) || c == 0)
                c = replacement;
            if (c == '\r') {
                if (i + 1 < css.size() && css[i + 1] == u'\n')
                    ++i;
                c = '\n';
            } else if (c == '\f') {
                c = '\n';
            }
            m_input.push_back(c);
        }
    }

    CssToken next();

private:
    char32_t at(std::size_t offset = 0) const
    {
        return m_pos + offset < m_input.size() ? m_input[m_pos + offset] : 0;
    }
    bool atEnd(std::size_t offset = 0) const { return m_pos + offset >= m_input.size(); }
    bool validEscape(std::size_t offset = 0) const
    {
        return at(offset) == '\\' && !atEnd(offset + 1) && !isNewline(at(offset + 1));
    }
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
    bool startsNumber(std::size_t offset = 0) const
    {
        const char32_t c = at(offset);
        if (c == '+' || c == '-')
            return isDigit(at(offset + 1)) || (at(offset + 1) == '.' && isDigit(at(offset + 2)));
        if (c == '.')
            return isDigit(at(offset + 1));
        return !atEnd(offset) && isDigit(c);
    }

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
        if (atEnd())
            return replacement;
        char32_t c = at();
        ++m_pos;
        if (!isHexDigit(c))
            return c;
        auto hex = [](char32_t h) -> char32_t {
            return isDigit(h) ? h - '0' : (h | 0x20) - 'a' + 10;
        };
        char32_t value = hex(c);
        for (int count = 1; count < 6 && isHexDigit(at()) && !atEnd(); ++count, ++m_pos)
            value = value * 16 + hex(at());
        if (isWhitespace(at()) && !atEnd())
            ++m_pos;
        if (value == 0 || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF)
            return replacement;
        return value;
    }

    QString consumeIdentSequence()
    {
        QString text;
        for (;;) {
            const char32_t c = at();
            if (!atEnd() && isIdentChar(c)) {
                append(text, c);
                ++m_pos;
            } else if (validEscape()) {
                ++m_pos;
                append(text, consumeEscape());
            } else {
                return text;
            }
        }
    }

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
            ++m_pos;
            if (c == '\\') {
                if (atEnd())
                    continue;
                if (isNewline(at()))
                    ++m_pos;
                else
                    append(token.text, consumeEscape());
            } else {
                append(token.text, c);
            }
        }
    }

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
        token.number = repr.toDouble(&ok);
        if (!ok)
            token.number = 0; // out of the range of a double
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

    CssToken consumeUrl()
    {
        CssToken token{CssToken::Url, {}};
        while (isWhitespace(at()) && !atEnd())
            ++m_pos;
        for (;;) {
            if (atEnd())
                return token;
            const char32_t c = at();
            if (c == ')') {
                ++m_pos;
                return token;
            }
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
            append(token.text, c);
            ++m_pos;
        }
    }

    CssToken consumeIdentLike()
    {
        const QString name = consumeIdentSequence();
        if (name.compare(u"url", Qt::CaseInsensitive) == 0 && at() == '(' && !atEnd()) {
            ++m_pos;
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

    std::vector<char32_t> m_input;
    std::size_t m_pos = 0;
};

CssToken Tokenizer::next()
{
    // Comments are dropped here, as the tokenizer of the standard does.
    while (at() == '/' && at(1) == '*') {
        m_pos += 2;
        while (!atEnd() && !(at() == '*' && at(1) == '/'))
            ++m_pos;
        m_pos = std::min(m_pos + 2, m_input.size());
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
    if (c == '+' || c == '.') {
        if (startsNumber())
            return consumeNumeric();
    } else if (c == '-') {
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
    ++m_pos;
    CssToken delim{CssToken::Delim, {}};
    append(delim.text, c);
    return delim;
}

// --- Parser ----------------------------------------------------------------

CssDeclarations declarationsOf(const CssComponents &contents);

CssToken::Type closingOf(CssToken::Type open)
{
    switch (open) {
    case CssToken::LeftBrace: return CssToken::RightBrace;
    case CssToken::LeftBracket: return CssToken::RightBracket;
    default: return CssToken::RightParen; // a paren or a function
    }
}

class Parser
{
public:
    explicit Parser(QStringView css) : m_tokens(css) { advance(); }

    void parseRules(bool topLevel, bool dark, int depth, CssStyleSheet &sheet)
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
            case CssToken::Cdo:
            case CssToken::Cdc:
                if (topLevel) {
                    advance();
                    continue;
                }
                break;
            case CssToken::AtKeyword:
                parseAtRule(dark, depth, sheet);
                continue;
            default:
                break;
            }
            parseQualifiedRule(dark, depth, sheet);
        }
    }

    CssComponents remainingComponents(int depth)
    {
        CssComponents all;
        while (m_current.type != CssToken::EndOfInput)
            all.push_back(consumeComponent(depth));
        return all;
    }

private:
    void advance() { m_current = m_tokens.next(); }

    // The current token starts a component; consumes it whole.
    CssComponent consumeComponent(int depth)
    {
        CssComponent component{m_current, {}};
        const CssToken::Type type = m_current.type;
        advance();
        if (type == CssToken::LeftBrace || type == CssToken::LeftBracket || type == CssToken::LeftParen
            || type == CssToken::Function) {
            const CssToken::Type closing = closingOf(type);
            if (depth >= maxCssNesting) {
                skipTo(closing);
                return component;
            }
            while (m_current.type != closing && m_current.type != CssToken::EndOfInput)
                component.children.push_back(consumeComponent(depth + 1));
            if (m_current.type == closing)
                advance();
        }
        return component;
    }

    // Skips a block too deep to keep, and the blocks in it, by counting.
    void skipTo(CssToken::Type closing)
    {
        std::vector<CssToken::Type> open{closing};
        while (!open.empty() && m_current.type != CssToken::EndOfInput) {
            const CssToken::Type type = m_current.type;
            if (type == open.back())
                open.pop_back();
            else if (type == CssToken::LeftBrace || type == CssToken::LeftBracket || type == CssToken::LeftParen
                     || type == CssToken::Function)
                open.push_back(closingOf(type));
            advance();
        }
    }

    void parseAtRule(bool dark, int depth, CssStyleSheet &sheet)
    {
        const QString name = m_current.text.toLower();
        advance();
        CssComponents prelude;
        while (m_current.type != CssToken::Semicolon && m_current.type != CssToken::LeftBrace
               && m_current.type != CssToken::EndOfInput && m_current.type != CssToken::RightBrace)
            prelude.push_back(consumeComponent(depth + 1));
        if (m_current.type != CssToken::LeftBrace) {
            if (m_current.type == CssToken::Semicolon)
                advance();
            if (name == u"import" && sheet.rules.empty())
                addImport(prelude, sheet);
            return;
        }
        advance(); // the brace
        const bool enter = name == u"supports" || name == u"layer" || name == u"media";
        if (enter && depth < maxCssNesting && (name != u"media" || appliesOnScreen(prelude))) {
            parseRules(false, dark || (name == u"media" && asksForDark(prelude)), depth + 1, sheet);
            if (m_current.type == CssToken::RightBrace)
                advance();
        } else {
            skipTo(CssToken::RightBrace);
        }
    }

    void parseQualifiedRule(bool dark, int depth, CssStyleSheet &sheet)
    {
        CssComponents prelude;
        while (m_current.type != CssToken::LeftBrace && m_current.type != CssToken::EndOfInput) {
            if (m_current.type == CssToken::RightBrace && depth > 0)
                return; // the enclosing block ends; the rule is dropped
            prelude.push_back(consumeComponent(depth + 1));
        }
        if (m_current.type == CssToken::EndOfInput)
            return; // a rule without a block is dropped
        CssComponent block = consumeComponent(depth);
        CssStyleRule rule;
        rule.prelude = std::move(prelude);
        rule.declarations = declarationsOf(block.children);
        rule.darkScheme = dark;
        sheet.rules.push_back(std::move(rule));
    }

    static void addImport(const CssComponents &prelude, CssStyleSheet &sheet)
    {
        for (const CssComponent &part : prelude) {
            if (part.is(CssToken::Whitespace))
                continue;
            if (part.is(CssToken::String) || part.is(CssToken::Url))
                sheet.imports << part.token.text;
            else if (part.isFunction() && part.token.text.compare(u"url", Qt::CaseInsensitive) == 0) {
                for (const CssComponent &argument : part.children)
                    if (argument.is(CssToken::String))
                        sheet.imports << argument.token.text;
            }
            return; // only the address; media lists after it are not weighed
        }
    }

    // A media query list that screens may match: not one made of print or
    // speech alone.
    static bool appliesOnScreen(const CssComponents &prelude)
    {
        bool screen = false, other = false;
        for (const CssComponent &part : prelude) {
            if (part.is(CssToken::Ident)) {
                if (part.isIdent(u"print") || part.isIdent(u"speech"))
                    other = true;
                else if (!part.isIdent(u"only") && !part.isIdent(u"and"))
                    screen = true;
            } else if (part.isBlock()) {
                screen = true;
            }
        }
        return screen || !other;
    }

    static bool asksForDark(const CssComponents &prelude)
    {
        for (const CssComponent &part : prelude) {
            if (!part.is(CssToken::LeftParen))
                continue;
            const CssComponents inner = withoutWhitespace(part.children);
            for (std::size_t i = 0; i + 2 < inner.size(); ++i) {
                if (inner[i].isIdent(u"prefers-color-scheme") && inner[i + 1].is(CssToken::Colon)
                    && inner[i + 2].isIdent(u"dark"))
                    return true;
            }
            if (asksForDark(part.children))
                return true;
        }
        return false;
    }

    Tokenizer m_tokens;
    CssToken m_current;
};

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
    return token.type == CssToken::Ident && token.text.compare(name, Qt::CaseInsensitive) == 0;
}

namespace {

CssDeclarations declarationsOf(const CssComponents &contents)
{
    CssDeclarations declarations;
    std::size_t i = 0;
    while (i < contents.size()) {
        const CssComponent &first = contents[i];
        if (first.is(CssToken::Whitespace) || first.is(CssToken::Semicolon)) {
            ++i;
            continue;
        }
        // Up to the next semicolon at this level: one declaration, or the
        // stretch that error recovery throws away.
        std::size_t end = i;
        while (end < contents.size() && !contents[end].is(CssToken::Semicolon)) {
            // An at-rule in a block ends with its own block.
            if (first.is(CssToken::AtKeyword) && contents[end].is(CssToken::LeftBrace)) {
                ++end;
                break;
            }
            ++end;
        }
        if (first.is(CssToken::Ident)) {
            std::size_t j = i + 1;
            while (j < end && contents[j].is(CssToken::Whitespace))
                ++j;
            if (j < end && contents[j].is(CssToken::Colon)) {
                CssDeclaration declaration;
                declaration.name = first.token.text.startsWith(u"--") ? first.token.text : first.token.text.toLower();
                declaration.value.assign(contents.begin() + qsizetype(j + 1), contents.begin() + qsizetype(end));
                std::size_t importantAt = 0;
                if (isImportant(declaration.value, &importantAt)) {
                    declaration.important = true;
                    declaration.value.resize(importantAt);
                }
                trim(declaration.value);
                declarations.push_back(std::move(declaration));
            }
        }
        i = end;
    }
    return declarations;
}

} // namespace

CssStyleSheet parseCssStyleSheet(QStringView css)
{
    CssStyleSheet sheet;
    Parser(css).parseRules(true, false, 0, sheet);
    return sheet;
}

CssDeclarations parseCssDeclarations(QStringView css)
{
    Parser parser(css);
    return declarationsOf(parser.remainingComponents(0));
}

namespace {

QString fromWindows1252(const QByteArray &bytes)
{
    // 0x80 to 0x9F; the five holes stay as the C1 controls of Latin-1.
    static const char16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char byte : bytes) {
        const uchar b = uchar(byte);
        *out++ = QChar(b >= 0x80 && b < 0xA0 ? high[b - 0x80] : char16_t(b));
    }
    return text;
}

} // namespace

QString decodeCssBytes(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        return decoder.decode(bytes.mid(2));
    }
    bool windows = false;
    if (bytes.startsWith("@charset \"")) {
        const qsizetype end = bytes.indexOf("\";", 10);
        if (end > 10) {
            const QByteArray label = bytes.mid(10, end - 10).toLower();
            windows = label == "windows-1252" || label == "iso-8859-1" || label == "latin1"
                || label == "us-ascii" || label == "iso-8859-15";
        }
    }
    if (!windows) {
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString text = utf8.decode(bytes);
        if (!utf8.hasError())
            return text;
    }
    return fromWindows1252(bytes);
}

QString cssText(const CssComponent &c)
{
    const CssToken &t = c.token;
    auto number = [&t] { return QString::number(t.number, 'g', 10); };
    switch (t.type) {
    case CssToken::Ident: return t.text;
    case CssToken::Function: return t.text + u'(' + cssText(c.children) + u')';
    case CssToken::AtKeyword: return u'@' + t.text;
    case CssToken::Hash: return u'#' + t.text;
    case CssToken::String: return u'"' + t.text + u'"';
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

CssComponents withoutWhitespace(const CssComponents &components)
{
    CssComponents kept;
    for (const CssComponent &c : components)
        if (!c.is(CssToken::Whitespace))
            kept.push_back(c);
    return kept;
}
