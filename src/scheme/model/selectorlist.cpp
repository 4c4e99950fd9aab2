/*
 * Checks a CSS selector list that the author typed, such as the scope or a dark or light selector,
 * and splits it into its selectors. readSelectorList first refuses markers that could end a style
 * element, then tokenizes the text, refuses tokens that could escape a rule, pairs brackets, and
 * runs a recursive-descent Parser over the tokens. Every refusal is thrown as Refusal and caught
 * once in readSelectorList, which turns it into a German fault with a 1-based character position
 * and a quoted excerpt. customPropertyPrefixFault applies a separate ASCII-only rule to the
 * custom-property prefix.
 */
#include "selectorlist.h"

#include "selectortokens.h"

#include <QList>

#include <vector>

namespace {

using Type = SelectorToken::Type;

// Longer texts are cut in the fault, which must stay one readable line.
constexpr qsizetype quotedLength = 40;

// Builds the excerpt a fault shows: at most 40 characters, with control characters and DEL turned
// into spaces so the message stays on one line, an ellipsis when cut, and low and high German
// quotation marks around it. A 50-character text shows 40 characters and the ellipsis.
QString quoted(QStringView text)
{
    QString shown = text.left(quotedLength).toString();
    for (QChar &c : shown) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = u' ';
    }
    if (text.size() > quotedLength)
        shown += u'\u2026';
    return u'\u201E' + shown + u'\u201C';
}

// A selector's pseudo-elements of CSS 2, which take one colon.
bool isLegacyPseudoElement(const QString &name)
{
    // These four names take a single colon, so ":before" is refused like "::before", although it
    // looks like a pseudo-class.
    for (const char *legacy : {"before", "after", "first-line", "first-letter"}) {
        if (name.compare(QLatin1StringView(legacy), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The functional pseudo-classes whose argument is itself a selector list;
// the argument of any other (:nth-child(2n+1 of .x), :lang(de)) only has to
// be balanced and free of what the tokens refuse.
enum class Argument { SelectorList, RelativeSelectorList, Balanced };

Argument argumentOf(const QString &function)
{
    // Names match without regard to case; :has takes a relative list, and every other function
    // only needs a balanced, non-blank argument.
    for (const char *name : {"is", "where", "not", "matches", "-webkit-any"}) {
        if (function.compare(QLatin1StringView(name), Qt::CaseInsensitive) == 0)
            return Argument::SelectorList;
    }
    return function.compare(u"has", Qt::CaseInsensitive) == 0 ? Argument::RelativeSelectorList : Argument::Balanced;
}

// Thrown inside the parser only, and caught by readSelectorList.
struct Refusal {
    QString message;
};

// Selectors Level 4, section 18 (the grammar), over the tokens of one list:
// <complex-selector-list> at the top and inside :is(), :where() and :not(),
// <relative-selector-list> inside :has().
class Parser
{
public:
    // Keeps a view of the text and a reference to the token list, both locals of readSelectorList
    // that outlive the parser. pairBrackets must run before list(), because parsing reads bracket
    // partners from m_match.
    Parser(QStringView text, const QList<SelectorToken> &tokens) : m_text(text), m_tokens(tokens) {}

    QStringList list()
    {
        // A fault throws Refusal rather than returning, so the list returned here always covers
        // every token.
        QStringList selectors;
        const qsizetype end = m_tokens.size();
        parseList(end, false, &selectors);
        return selectors;
    }

private:
    // Each lookahead is bounded by end: the closing bracket of a nested argument, or the token
    // count at the top. A nested parse therefore never reads past its own bracket.
    const SelectorToken *peek(qsizetype end) const { return m_pos < end ? &m_tokens[m_pos] : nullptr; }
    bool at(qsizetype end, Type type) const { return m_pos < end && m_tokens[m_pos].type == type; }

    void skipBlanks(qsizetype end)
    {
        while (at(end, Type::Whitespace))
            ++m_pos;
    }

    [[noreturn]] void refuse(const SelectorToken &token, const QString &why) const
    {
        throw Refusal{QStringLiteral("an Zeichen %1 steht %2, %3")
                          .arg(token.start + 1)
                          .arg(quoted(m_text.mid(token.start, token.end - token.start)), why)};
    }

    // The message depends on where parsing stopped: at a nested end it names the closing bracket's
    // position, at the very end the missing last selector, at a comma the empty item, and
    // otherwise the token found.
    [[noreturn]] void expectedSelector(qsizetype end) const
    {
        if (m_pos >= end)
            throw Refusal{end < m_tokens.size()
                              ? QStringLiteral("vor der Klammer an Zeichen %1 fehlt ein Selektor")
                                    .arg(m_tokens[end].start + 1)
                              : QStringLiteral("am Ende fehlt ein Selektor")};
        const SelectorToken &token = m_tokens[m_pos];
        if (token.type == Type::Comma)
            throw Refusal{QStringLiteral("an Zeichen %1 steht ein Komma ohne Selektor davor").arg(token.start + 1)};
        refuse(token, QStringLiteral("wo ein Selektor stehen muss"));
    }

    // The index of the token that closes the block opened at `open`.
    qsizetype closing(qsizetype open) const { return m_match[open]; }

public:
    // Pairs every bracket with its partner, or refuses the first unpaired.
    void pairBrackets()
    {
        // Each opening token (bracket, parenthesis or function, whose token carries its own
        // parenthesis) gets its partner's index; all other tokens keep -1.
        m_match.assign(m_tokens.size(), -1);
        QList<qsizetype> open;
        for (qsizetype i = 0; i < m_tokens.size(); ++i) {
            const Type type = m_tokens[i].type;
            if (type == Type::LeftBracket || type == Type::LeftParen || type == Type::Function) {
                open << i;
            } else if (type == Type::RightBracket || type == Type::RightParen) {
                const Type wanted = type == Type::RightBracket ? Type::LeftBracket : Type::LeftParen;
                // A "]" must close a "[", and a ")" must close a "(" or a function: in "[a)" the
                // ")" is refused because the innermost open token is a bracket.
                if (open.isEmpty() || (m_tokens[open.last()].type == Type::LeftBracket) != (wanted == Type::LeftBracket))
                    refuse(m_tokens[i], QStringLiteral("eine Klammer, die keine ge\u00F6ffnete schlie\u00DFt"));
                m_match[open.takeLast()] = i;
            }
        }
        // The first unclosed opener, the outermost one, is the one reported.
        if (!open.isEmpty())
            throw Refusal{QStringLiteral("die Klammer an Zeichen %1 wird nicht geschlossen")
                              .arg(m_tokens[open.first()].start + 1)};
    }

private:
    // relative allows each item to start with a combinator, as :has() needs; selectors is null for
    // nested lists, whose text is not collected.
    void parseList(qsizetype end, bool relative, QStringList *selectors)
    {
        for (;;) {
            skipBlanks(end);
            const qsizetype first = m_pos;
            parseComplex(end, relative);
            if (selectors) {
                qsizetype last = m_pos;
                // Whitespace before the comma or end is trimmed from the collected text, so ".a ,
                // .b" gives ".a" and ".b"; skipBlanks already trimmed the leading side.
                // parseCompound refuses an empty compound, so at least one token was read and last
                // - 1 is valid.
                while (last > first && m_tokens[last - 1].type == Type::Whitespace)
                    --last;
                const qsizetype from = m_tokens[first].start;
                *selectors << m_text.mid(from, m_tokens[last - 1].end - from).toString();
            }
            if (m_pos >= end)
                return;
            // parseComplex stops at a comma or at what it cannot read.
            if (!at(end, Type::Comma))
                refuse(m_tokens[m_pos], QStringLiteral("wo ein Komma oder das Ende der Liste stehen muss"));
            ++m_pos;
            skipBlanks(end);
            // A trailing comma, as in ".a,", is refused rather than read as an empty item.
            if (m_pos >= end)
                throw Refusal{QStringLiteral("nach dem letzten Komma fehlt ein Selektor")};
        }
    }

    static bool isCombinator(const SelectorToken &token)
    {
        // These are the three explicit combinators; whitespace, the descendant combinator, is
        // handled by parseComplex itself.
        return token.type == Type::Delim && (token.value == u">" || token.value == u"+" || token.value == u"~");
    }

    void parseComplex(qsizetype end, bool relative)
    {
        // Only inside :has() may an item begin with a combinator, as in :has(> img).
        if (relative && peek(end) && isCombinator(*peek(end))) {
            ++m_pos;
            skipBlanks(end);
        }
        parseCompound(end);
        for (;;) {
            const qsizetype before = m_pos;
            skipBlanks(end);
            const SelectorToken *token = peek(end);
            if (!token || token->type == Type::Comma)
                return;
            if (isCombinator(*token)) {
                ++m_pos;
                skipBlanks(end);
            } else if (m_pos == before) {
                refuse(*token, QStringLiteral("wo ein Kombinator (Leerzeichen, \u201E>\u201C, \u201E+\u201C, "
                                              "\u201E~\u201C) oder ein Komma stehen muss"));
            }
            parseCompound(end);
        }
    }

    // An optional namespace prefix and "|" before a type or attribute name.
    bool namespacePrefix(qsizetype end)
    {
        const auto isBar = [&](qsizetype i) {
            return i < end && m_tokens[i].type == Type::Delim && m_tokens[i].value == u"|";
        };
        if (isBar(m_pos)) {
            ++m_pos;
            return true;
        }
        const SelectorToken *token = peek(end);
        if (token && (token->type == Type::Ident || (token->type == Type::Delim && token->value == u"*"))
            && isBar(m_pos + 1) && !(m_pos + 2 < end && m_tokens[m_pos + 2].value == u"=")) {
            m_pos += 2;
            return true;
        }
        return false;
    }

    void parseCompound(qsizetype end)
    {
        const qsizetype first = m_pos;
        const bool prefixed = namespacePrefix(end);
        if (const SelectorToken *token = peek(end);
            token && (token->type == Type::Ident || (token->type == Type::Delim && token->value == u"*"))) {
            ++m_pos;
        } else if (prefixed) {
            expectedSelector(end);
        }
        for (;;) {
            const SelectorToken *token = peek(end);
            if (!token)
                break;
            if (token->type == Type::Hash) {
                // idLike is set by the tokenizer; a hash that cannot serve as an ID selector is
                // refused.
                if (!token->idLike)
                    refuse(*token, QStringLiteral("kein g\u00FCltiger ID-Selektor"));
                ++m_pos;
            } else if (token->type == Type::Delim && token->value == u".") {
                ++m_pos;
                if (!at(end, Type::Ident))
                    expectedClassName(end);
                ++m_pos;
            } else if (token->type == Type::LeftBracket) {
                parseAttribute();
            } else if (token->type == Type::Colon) {
                parsePseudoClass(end);
            } else {
                break;
            }
        }
        // Nothing read means no compound at all, such as a lone combinator or an empty :is().
        if (m_pos == first)
            expectedSelector(end);
    }

    [[noreturn]] void expectedClassName(qsizetype end) const
    {
        if (m_pos >= end)
            throw Refusal{QStringLiteral("nach dem Punkt am Ende fehlt der Klassenname")};
        refuse(m_tokens[m_pos], QStringLiteral("wo nach dem Punkt ein Klassenname stehen muss"));
    }

    void parseAttribute()
    {
        const qsizetype open = m_pos;
        // The attribute's tokens are bounded by its own closing bracket, which pairBrackets found;
        // m_pos ends just past that bracket.
        const qsizetype end = closing(open);
        ++m_pos;
        skipBlanks(end);
        namespacePrefix(end);
        if (!at(end, Type::Ident))
            attributeFault(open, end);
        ++m_pos;
        skipBlanks(end);
        if (m_pos < end) {
            const SelectorToken &op = m_tokens[m_pos];
            // An operator such as ^= arrives as a one-character Delim followed by "="; the first
            // is skipped here and the "=" is checked next, so a plain "=" passes too.
            if (op.type == Type::Delim && QStringView(u"~|^$*").contains(op.value) && op.value.size() == 1
                && m_pos + 1 < end && m_tokens[m_pos + 1].value == u"=")
                ++m_pos;
            if (!(m_pos < end && m_tokens[m_pos].type == Type::Delim && m_tokens[m_pos].value == u"="))
                attributeFault(open, end);
            ++m_pos;
            skipBlanks(end);
            if (!at(end, Type::Ident) && !at(end, Type::String))
                attributeFault(open, end);
            ++m_pos;
            skipBlanks(end);
            // An optional i or s flag of either case, as in [type="a" i]; any other identifier is
            // refused.
            if (at(end, Type::Ident)) {
                const QString &modifier = m_tokens[m_pos].value;
                if (modifier.compare(u"i", Qt::CaseInsensitive) != 0 && modifier.compare(u"s", Qt::CaseInsensitive) != 0)
                    attributeFault(open, end);
                ++m_pos;
                skipBlanks(end);
            }
            // Anything left before the bracket, such as a second value, is refused.
            if (m_pos != end)
                attributeFault(open, end);
        }
        m_pos = end + 1;
    }

    [[noreturn]] void attributeFault(qsizetype open, qsizetype end) const
    {
        const qsizetype from = m_tokens[open].start;
        throw Refusal{QStringLiteral("an Zeichen %1 steht %2, kein Attributselektor wie "
                                     "\u201E[data-theme=\"dark\"]\u201C")
                          .arg(from + 1)
                          .arg(quoted(m_text.mid(from, m_tokens[end].end - from)))};
    }

    void parsePseudoClass(qsizetype end)
    {
        const SelectorToken &colon = m_tokens[m_pos++];
        const SelectorToken *token = peek(end);
        // A second colon marks a pseudo-element; the excerpt spans both colons and the following
        // name when there is one before end.
        if (token && token->type == Type::Colon) {
            const qsizetype stop = m_pos + 1 < end ? m_tokens[m_pos + 1].end : token->end;
            throw Refusal{QStringLiteral("an Zeichen %1 steht das Pseudo-Element %2; der Bereich ist f\u00FCr "
                                         "Elemente, die Regeln setzen die Pseudo-Elemente selbst")
                              .arg(colon.start + 1)
                              .arg(quoted(m_text.mid(colon.start, stop - colon.start)))};
        }
        if (token && token->type == Type::Ident) {
            // Only these four names are caught in the single-colon form; any other identifier
            // passes as a pseudo-class without its name being checked.
            if (isLegacyPseudoElement(token->value))
                throw Refusal{QStringLiteral("an Zeichen %1 steht das Pseudo-Element %2; der Bereich ist f\u00FCr "
                                             "Elemente, die Regeln setzen die Pseudo-Elemente selbst")
                                  .arg(colon.start + 1)
                                  .arg(quoted(m_text.mid(colon.start, token->end - colon.start)))};
            ++m_pos;
            return;
        }
        // The function's partner closes the argument. Selector-list arguments are parsed
        // recursively up to that bound; any other argument only needs a non-blank token, so
        // :lang() is refused and :lang(de) passes.
        if (token && token->type == Type::Function) {
            const qsizetype close = closing(m_pos);
            const Argument argument = argumentOf(token->value);
            ++m_pos;
            if (argument != Argument::Balanced) {
                parseList(close, argument == Argument::RelativeSelectorList, nullptr);
            } else {
                skipBlanks(close);
                if (m_pos == close)
                    refuse(*token, QStringLiteral("eine Pseudoklasse ohne Argument"));
            }
            m_pos = close + 1;
            return;
        }
        if (!token)
            throw Refusal{QStringLiteral("nach dem Doppelpunkt am Ende fehlt eine Pseudoklasse")};
        refuse(*token, QStringLiteral("wo nach dem Doppelpunkt eine Pseudoklasse stehen muss"));
    }

    QStringView m_text;
    const QList<SelectorToken> &m_tokens;
    // m_match holds each opening token's partner; m_pos is the next token to read and is shared by
    // every parse method.
    std::vector<qsizetype> m_match;
    qsizetype m_pos = 0;
};

// What the tokens alone refuse, wherever it stands: what could end the rule
// or start another, a comment, an at-rule, an address, and every fault of
// the tokenizer.
void refuseTokens(QStringView text, const QList<SelectorToken> &tokens)
{
    const auto at = [&](const SelectorToken &token, const QString &why) {
        throw Refusal{QStringLiteral("an Zeichen %1 steht %2, %3")
                          .arg(token.start + 1)
                          .arg(quoted(text.mid(token.start, token.end - token.start)), why)};
    };
    // Tokens are checked in text order, so the fault names the earliest offending one.
    for (const SelectorToken &token : tokens) {
        switch (token.type) {
        case Type::LeftBrace:
        case Type::RightBrace:
        case Type::Semicolon: at(token, QStringLiteral("das eine Regel beenden oder beginnen k\u00F6nnte")); break;
        case Type::AtKeyword: at(token, QStringLiteral("das eine At-Regel beginnen k\u00F6nnte")); break;
        case Type::Comment: at(token, QStringLiteral("das einen Kommentar beginnt")); break;
        case Type::HtmlMarker:
            at(token, QStringLiteral("das in einer Seite den Stilbereich beenden oder auskommentieren k\u00F6nnte"));
            break;
        case Type::BadString:
            throw Refusal{QStringLiteral("die Zeichenkette an Zeichen %1 bricht um, bevor sie endet")
                              .arg(token.start + 1)};
        case Type::OpenString:
            throw Refusal{QStringLiteral("die Zeichenkette an Zeichen %1 endet nicht").arg(token.start + 1)};
        case Type::EndBackslash:
            throw Refusal{QStringLiteral("an Zeichen %1 steht ein \u201E\\\u201C am Ende").arg(token.start + 1)};
        case Type::Function:
            // url( is refused outright; other functions are left to the parser.
            if (token.value.compare(u"url", Qt::CaseInsensitive) == 0)
                at(token, QStringLiteral("eine Adresse, die in keinem Selektor stehen kann"));
            break;
        default: break;
        }
    }
}

} // namespace

SelectorList readSelectorList(QStringView text, const QString &what)
{
    SelectorList list;
    // Blank text is reported before tokenizing, named by the caller's what, such as "Der Bereich".
    if (text.trimmed().isEmpty()) {
        list.fault = what + QStringLiteral(" ist leer; erwartet wird eine Selektorliste wie \u201E.seitenleiste, "
                                           "pre\u201C");
        return list;
    }
    try {
        // An end tag ends the style element in a page, wherever it stands,
        // even inside a CSS string.
        for (QStringView marker : {QStringView(u"</"), QStringView(u"<!--")}) {
            if (const qsizetype at = text.indexOf(marker); at >= 0)
                throw Refusal{QStringLiteral("an Zeichen %1 steht %2, das in einer Seite den Stilbereich beenden "
                                             "oder auskommentieren k\u00F6nnte")
                                  .arg(at + 1)
                                  .arg(quoted(marker))};
        }
        // Token faults are reported before brackets are paired, and pairing must finish before the
        // parse.
        const QList<SelectorToken> tokens = tokenizeSelectors(text);
        refuseTokens(text, tokens);
        Parser parser(text, tokens);
        parser.pairBrackets();
        list.selectors = parser.list();
    } catch (const Refusal &refusal) {
        // On any refusal the selectors read so far are dropped, so a list with a fault holds none.
        list.selectors.clear();
        list.fault = what + u' ' + quoted(text) + QStringLiteral(": ") + refusal.message;
    }
    return list;
}

QString customPropertyPrefixFault(QStringView prefix)
{
    if (prefix.isEmpty())
        return QStringLiteral("Der Name der Farbvariablen ist leer");
    // Each character must be an ASCII letter, digit, "-" or "_"; "my bar" fails at character 3,
    // the space.
    for (qsizetype i = 0; i < prefix.size(); ++i) {
        const char16_t c = prefix[i].unicode();
        const bool allowed = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
            || c == u'-' || c == u'_';
        if (!allowed)
            return QStringLiteral("Der Name der Farbvariablen %1: an Zeichen %2 steht %3; erlaubt sind "
                                  "ASCII-Buchstaben, Ziffern, \u201E-\u201C und \u201E_\u201C, "
                                  "wie in \u201Escrollbar\u201C")
                .arg(quoted(prefix))
                .arg(i + 1)
                .arg(quoted(prefix.mid(i, 1)));
    }
    return {};
}
