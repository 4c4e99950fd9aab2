/*
 * Scans CSS text, either a style sheet or a style attribute's value, for declarations of the eight
 * old scrollbar-*-color properties, and records where each can be cut. Scanner::rules walks the
 * top-level rules, descending into @media, @supports and @layer blocks up to maxDepth deep, and
 * parses each rule's block into declarations. It keeps only rules holding at least one old
 * declaration. skipPiece steps over comments, strings, escapes and bracketed blocks, so a stop
 * such as ';' or '{' matches only at the current level. All offsets are relative to the text
 * given.
 */
#include "oldscrollbardeclarations.h"

namespace {

// Only space and tab, so that wholeLines can widen over blanks but stop at a line break.
bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }
bool isSpace(QChar c) { return isBlank(c) || c == u'\n' || c == u'\r' || c == u'\f'; }
// Every code unit from 0x80 up counts, so a name runs on through non-ASCII characters.
bool isNameChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' || u == '_'
        || u >= 0x80;
}

class Scanner
{
public:
    explicit Scanner(QStringView text) : m_s(text) {}

    QList<OldPropertyRule> rules()
    {
        qsizetype pos = 0;
        parseRules(pos, false, 0);
        return std::move(m_rules);
    }

    QList<OldDeclaration> attribute(bool *keepsOthers)
    {
        qsizetype pos = 0;
        return parseDeclarations(pos, keepsOthers);
    }

private:
    static constexpr int maxDepth = 64;

    // Gives a null QChar past the end, so lookaheads like pos + 1 need no bounds check.
    QChar at(qsizetype pos) const { return pos < m_s.size() ? m_s[pos] : QChar(); }
    bool atEnd(qsizetype pos) const { return pos >= m_s.size(); }

    // Past a comment that starts at `pos`; false where none does.
    bool skipComment(qsizetype &pos) const
    {
        if (at(pos) != u'/' || at(pos + 1) != u'*')
            return false;
        const qsizetype end = m_s.indexOf(u"*/", pos + 2);
        // An unclosed comment runs to the end of the text.
        pos = end < 0 ? m_s.size() : end + 2;
        return true;
    }

    // Past a string that starts at `pos`: to its quote, or to the line
    // break that makes it a bad string, which ends before it.
    void skipString(qsizetype &pos) const
    {
        const QChar quote = m_s[pos++];
        while (!atEnd(pos)) {
            const QChar c = m_s[pos];
            if (c == quote) {
                ++pos;
                return;
            }
            // A bad string: the line break is left unconsumed.
            if (c == u'\n' || c == u'\r' || c == u'\f')
                return;
            // A backslash takes the next character with it, so an escaped quote does not end the
            // string. At the very end this can overshoot by one, which the clamp below undoes.
            pos += c == u'\\' ? 2 : 1;
        }
        pos = std::min(pos, m_s.size());
    }

    void skipSpaceAndComments(qsizetype &pos) const
    {
        while (!atEnd(pos)) {
            if (isSpace(m_s[pos]))
                ++pos;
            else if (!skipComment(pos))
                return;
        }
    }

    static QChar closingOf(QChar open)
    {
        return open == u'{' ? u'}' : open == u'(' ? u')' : u']';
    }

    // One piece of a value or prelude: a comment, a string, an escape, a
    // whole block, or one character.
    void skipPiece(qsizetype &pos) const
    {
        const QChar c = m_s[pos];
        if (skipComment(pos))
            return;
        if (c == u'"' || c == u'\'') {
            skipString(pos);
        } else if (c == u'\\') {
            pos = std::min(pos + 2, m_s.size());
        } else if (c == u'{' || c == u'(' || c == u'[') {
            // A stack of the closers still awaited, innermost last: "{(" gives "})".
            QString open(closingOf(c));
            ++pos;
            while (!atEnd(pos) && !open.isEmpty()) {
                const QChar d = m_s[pos];
                if (d == open.back()) {
                    open.chop(1);
                    ++pos;
                } else if (d == u'{' || d == u'(' || d == u'[') {
                    open += closingOf(d);
                    ++pos;
                } else if (d == u'}' || d == u')' || d == u']') {
                    // Mismatched closers are skipped rather than ending the block, so "(]" stays
                    // open until its ')'.
                    ++pos; // a stray closing bracket counts for nothing
                } else {
                    // Comments, strings and escapes inside the block, so a bracket within them
                    // does not count.
                    skipPiece(pos);
                }
            }
        } else {
            ++pos;
        }
    }

    // To the first of `stops` at this level, or to the end.
    void skipTo(qsizetype &pos, QStringView stops) const
    {
        // Stops are only tested between pieces, so a stop inside a string, comment or bracket pair
        // is never seen.
        while (!atEnd(pos) && !stops.contains(m_s[pos]))
            skipPiece(pos);
    }

    void parseRules(qsizetype &pos, bool nested, int depth)
    {
        for (;;) {
            skipSpaceAndComments(pos);
            if (atEnd(pos))
                return;
            const QChar c = m_s[pos];
            if (c == u'}') {
                // Inside an at-rule's block, its '}' is left for parseAtRule to consume.
                if (nested)
                    return;
                ++pos; // a stray one is dropped with the rule it would start
                continue;
            }
            // HTML comment markers around a sheet are skipped, but only at the top level.
            if (!nested && m_s.sliced(pos).startsWith(u"<!--")) {
                pos += 4;
                continue;
            }
            if (!nested && m_s.sliced(pos).startsWith(u"-->")) {
                pos += 3;
                continue;
            }
            if (c == u'@') {
                parseAtRule(pos, depth);
                continue;
            }
            parseQualifiedRule(pos, nested, depth);
        }
    }

    void parseAtRule(qsizetype &pos, int depth)
    {
        const qsizetype nameStart = ++pos;
        while (!atEnd(pos) && isNameChar(m_s[pos]))
            ++pos;
        const QString name = m_s.sliced(nameStart, pos - nameStart).toString().toLower();
        skipTo(pos, u";{}");
        if (atEnd(pos) || m_s[pos] == u'}')
            return;
        if (m_s[pos] == u';') {
            ++pos;
            return;
        }
        // Only these grouping rules are looked into. Any other block, or one past maxDepth, is
        // skipped whole.
        const bool enter = name == u"media" || name == u"supports" || name == u"layer";
        if (!enter || depth >= maxDepth) {
            skipPiece(pos);
            return;
        }
        ++pos;
        parseRules(pos, true, depth + 1);
        if (!atEnd(pos))
            ++pos; // its brace
    }

    void parseQualifiedRule(qsizetype &pos, bool nested, int depth)
    {
        const qsizetype start = pos;
        // When nested, a '}' before any '{' ends the enclosing block, so the scan stops there too.
        // At the top level a stray '}' is skipped as a single character of the prelude.
        skipTo(pos, nested ? u"{}" : u"{");
        if (atEnd(pos) || m_s[pos] == u'}')
            return; // no block: the rule is dropped
        OldPropertyRule rule;
        rule.start = start;
        rule.selectors = m_s.sliced(start, pos - start).trimmed().toString();
        ++pos;
        // Too deep: the block is skipped unread, so the rule holds no declarations and is dropped
        // below.
        if (depth >= maxDepth) {
            skipTo(pos, u"}");
        } else {
            rule.declarations = parseDeclarations(pos, &rule.keepsOthers);
        }
        if (!atEnd(pos))
            ++pos;
        rule.end = pos;
        if (rule.declarations.isEmpty())
            return;
        rule.ownLines = wholeLines(rule.start, rule.end, &rule.lineStart, &rule.lineEnd);
        // Where the rule shares its line, lineStart equals start and the column is 0. Where "  div
        // {...}" stands alone on its line, the column is 2.
        rule.column = int(rule.start - rule.lineStart);
        m_rules << std::move(rule);
    }

    // [start, end) widened to its lines where it stands alone on them.
    bool wholeLines(qsizetype start, qsizetype end, qsizetype *lineStart, qsizetype *lineEnd) const
    {
        // Widens over leading blanks, trailing blanks and one line break (CRLF, LF or a lone CR).
        // For "\n  a:b;  \r\n", a span over "a:b;" becomes the whole line, including its "\r\n".
        qsizetype before = start;
        while (before > 0 && isBlank(m_s[before - 1]))
            --before;
        qsizetype after = end;
        while (!atEnd(after) && isBlank(m_s[after]))
            ++after;
        const bool startsLine = before == 0 || m_s[before - 1] == u'\n' || m_s[before - 1] == u'\r';
        if (at(after) == u'\r')
            ++after;
        if (at(after) == u'\n')
            ++after;
        // A line break consumed just above makes after - 1 point at it; atEnd covers a last line
        // with no break.
        const bool endsLine = atEnd(after) || m_s[after - 1] == u'\n' || m_s[after - 1] == u'\r';
        if (startsLine && endsLine) {
            *lineStart = before;
            *lineEnd = after;
            return true;
        }
        *lineStart = start;
        *lineEnd = end;
        return false;
    }

    // The declarations up to the block's '}' (left at `pos`) or the end.
    QList<OldDeclaration> parseDeclarations(qsizetype &pos, bool *keepsOthers)
    {
        QList<OldDeclaration> found;
        *keepsOthers = false;
        for (;;) {
            while (!atEnd(pos) && (isSpace(m_s[pos]) || m_s[pos] == u';'))
                ++pos;
            if (atEnd(pos) || m_s[pos] == u'}')
                return found;
            const qsizetype start = pos;
            // A comment between declarations counts as other content, so the rule is kept.
            if (skipComment(pos)) {
                *keepsOthers = true;
                continue;
            }
            while (!atEnd(pos) && isNameChar(m_s[pos]))
                ++pos;
            const QStringView name = m_s.sliced(start, pos - start);
            qsizetype colon = pos;
            // The colon is looked for from the end of the name, past blanks and comments.
            // Meanwhile pos runs from the name's end to ';' or '}' at this level.
            skipSpaceAndComments(colon);
            skipTo(pos, u";}");
            const qsizetype valueEnd = pos;
            if (!atEnd(pos) && m_s[pos] == u';')
                ++pos;
            // A declaration without a colon, or with a name that is no old scrollbar property, is
            // kept as other content. So is one that does not start with a name character, since it
            // gives an empty name.
            if (at(colon) != u':' || oldScrollbarRole(name).isEmpty()) {
                *keepsOthers = true;
                continue;
            }
            OldDeclaration declaration;
            // The text stops before the ';' and is trimmed, and any !important stays in it:
            // "scrollbar-face-color: #c0c0c0".
            declaration.text = m_s.sliced(start, valueEnd - start).trimmed().toString();
            qsizetype lineStart = 0, lineEnd = 0;
            // The cut runs from the name to just past its ';', or covers the whole line where the
            // declaration stands alone on it.
            const bool ownLine = wholeLines(start, pos, &lineStart, &lineEnd);
            declaration.cutStart = lineStart;
            declaration.cutEnd = lineEnd;
            if (!ownLine) {
                // Not alone on its line: the blanks after it go with it.
                while (!atEnd(declaration.cutEnd) && isBlank(m_s[declaration.cutEnd]))
                    ++declaration.cutEnd;
            }
            found << std::move(declaration);
        }
    }

    QStringView m_s;
    QList<OldPropertyRule> m_rules;
};

} // namespace

QString oldScrollbarRole(QStringView declarationName)
{
    static const char16_t *const roles[] = {u"face",   u"highlight", u"3dlight", u"darkshadow",
                                            u"shadow", u"arrow",     u"track",   u"base"};
    const QString name = declarationName.toString().toLower();
    if (!name.startsWith(u"scrollbar-") || !name.endsWith(u"-color"))
        return {};
    // 10 is the length of "scrollbar-" and 16 adds that of "-color": "scrollbar-3dlight-color"
    // (23) gives mid(10, 7), which is "3dlight". For "scrollbar-color" the length is -1, so mid
    // returns "color", which matches no role.
    const QString role = name.mid(10, name.size() - 16);
    for (const char16_t *each : roles)
        if (role == QStringView(each))
            return role;
    return {};
}

QList<OldPropertyRule> findOldPropertyRules(QStringView sheet)
{
    return Scanner(sheet).rules();
}

QList<OldDeclaration> findOldAttributeDeclarations(QStringView value, bool *keepsOthers)
{
    // `keepsOthers` is written unconditionally, so it must not be null.
    return Scanner(value).attribute(keepsOthers);
}
