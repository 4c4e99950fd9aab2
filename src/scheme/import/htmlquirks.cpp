/*
 * Decides from a page's first bytes whether the HTML standard puts it in quirks mode.
 * isQuirksModePage skips a UTF-8 byte-order mark and any blanks and comments before the doctype.
 * It then hands what follows "<!doctype" to readDoctype, which fills a Doctype with the name, the
 * optional public and system identifiers and a force-quirks flag. quirks judges that Doctype
 * against the standard's lists. Nothing is decoded: every test is on ASCII bytes, so any encoding
 * that keeps ASCII works.
 */
#include "htmlquirks.h"

#include <QByteArray>

#include <optional>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool startsCaseless(QByteArrayView text, QByteArrayView prefix)
{
    return text.size() >= prefix.size() && text.first(prefix.size()).compare(prefix, Qt::CaseInsensitive) == 0;
}

// A missing identifier and an empty quoted one ("") differ here: only a missing system identifier
// lets the HTML 4.01 Frameset and Transitional prefixes count as quirks.
struct Doctype {
    QByteArray name;
    std::optional<QByteArray> publicId;
    std::optional<QByteArray> systemId;
    bool forceQuirks = false;
};

// The doctype token from just after "<!doctype", as the tokenizer reads it.
Doctype readDoctype(QByteArrayView text)
{
    Doctype doctype;
    qsizetype at = 0;
    auto skipBlanks = [&] {
        while (at < text.size() && isBlank(text[at]))
            ++at;
    };
    // A '>' ends the doctype token, so the name and the identifiers stop there, just as at the end
    // of the text.
    auto atEnd = [&] { return at >= text.size() || text[at] == '>'; };
    skipBlanks();
    while (!atEnd() && !isBlank(text[at]))
        doctype.name += text[at++];
    // No name, as in "<!doctype>" or "<!doctype" at the very end of the page, forces quirks.
    if (doctype.name.isEmpty()) {
        doctype.forceQuirks = true;
        return doctype;
    }
    // Reads one quoted identifier after optional blanks, and yields nothing where no quote opens
    // it. A '>' before the closing quote, or the end of the text, forces quirks but still yields
    // what was read, so PUBLIC "abc> gives "abc".
    auto quoted = [&]() -> std::optional<QByteArray> {
        skipBlanks();
        if (at >= text.size() || (text[at] != '"' && text[at] != '\''))
            return std::nullopt;
        const char quote = text[at++];
        QByteArray value;
        while (at < text.size() && text[at] != quote) {
            if (text[at] == '>') {
                doctype.forceQuirks = true; // the doctype ends inside the identifier
                return value;
            }
            value += text[at++];
        }
        if (at >= text.size())
            doctype.forceQuirks = true;
        ++at;
        return value;
    };
    skipBlanks();
    // A bare name such as "<!DOCTYPE html>" carries no identifiers, and the doctype is complete.
    if (atEnd())
        return doctype;
    const QByteArrayView rest = text.sliced(at);
    if (startsCaseless(rest, "public")) {
        // Six is the length of "public" and also of "system". Both keywords are matched without
        // regard to case, and no blank is required after them.
        at += 6;
        // A public identifier may be followed by a system one. Once quirks is forced, the system
        // identifier is not read, since the result is quirks whatever it holds.
        doctype.publicId = quoted();
        if (!doctype.publicId)
            doctype.forceQuirks = true;
        else if (!doctype.forceQuirks)
            doctype.systemId = quoted();
    } else if (startsCaseless(rest, "system")) {
        at += 6;
        doctype.systemId = quoted();
        if (!doctype.systemId)
            doctype.forceQuirks = true;
    } else {
        // Any other word after the name forces quirks.
        doctype.forceQuirks = true;
    }
    return doctype;
}

bool quirks(const Doctype &doctype)
{
    // The name is compared without regard to ASCII case, so "HTML" counts as "html".
    if (doctype.forceQuirks || doctype.name.compare("html", Qt::CaseInsensitive) != 0)
        return true;
    static const char *const publicPrefixes[] = {
        "+//Silmaril//dtd html Pro v0r11 19970101//",
        "-//AS//DTD HTML 3.0 asWedit + extensions//",
        "-//AdvaSoft Ltd//DTD HTML 3.0 asWedit + extensions//",
        "-//IETF//DTD HTML 2.0 Level 1//",
        "-//IETF//DTD HTML 2.0 Level 2//",
        "-//IETF//DTD HTML 2.0 Strict Level 1//",
        "-//IETF//DTD HTML 2.0 Strict Level 2//",
        "-//IETF//DTD HTML 2.0 Strict//",
        "-//IETF//DTD HTML 2.0//",
        "-//IETF//DTD HTML 2.1E//",
        "-//IETF//DTD HTML 3.0//",
        "-//IETF//DTD HTML 3.2 Final//",
        "-//IETF//DTD HTML 3.2//",
        "-//IETF//DTD HTML 3//",
        "-//IETF//DTD HTML Level 0//",
        "-//IETF//DTD HTML Level 1//",
        "-//IETF//DTD HTML Level 2//",
        "-//IETF//DTD HTML Level 3//",
        "-//IETF//DTD HTML Strict Level 0//",
        "-//IETF//DTD HTML Strict Level 1//",
        "-//IETF//DTD HTML Strict Level 2//",
        "-//IETF//DTD HTML Strict Level 3//",
        "-//IETF//DTD HTML Strict//",
        "-//IETF//DTD HTML//",
        "-//Metrius//DTD Metrius Presentational//",
        "-//Microsoft//DTD Internet Explorer 2.0 HTML Strict//",
        "-//Microsoft//DTD Internet Explorer 2.0 HTML//",
        "-//Microsoft//DTD Internet Explorer 2.0 Tables//",
        "-//Microsoft//DTD Internet Explorer 3.0 HTML Strict//",
        "-//Microsoft//DTD Internet Explorer 3.0 HTML//",
        "-//Microsoft//DTD Internet Explorer 3.0 Tables//",
        "-//Netscape Comm. Corp.//DTD HTML//",
        "-//Netscape Comm. Corp.//DTD Strict HTML//",
        "-//O'Reilly and Associates//DTD HTML 2.0//",
        "-//O'Reilly and Associates//DTD HTML Extended 1.0//",
        "-//O'Reilly and Associates//DTD HTML Extended Relaxed 1.0//",
        "-//SQ//DTD HTML 2.0 HoTMetaL + extensions//",
        "-//SoftQuad Software//DTD HoTMetaL PRO 6.0::19990601::extensions to HTML 4.0//",
        "-//SoftQuad//DTD HoTMetaL PRO 4.0::19971010::extensions to HTML 4.0//",
        "-//Spyglass//DTD HTML 2.0 Extended//",
        "-//Sun Microsystems Corp.//DTD HotJava HTML//",
        "-//Sun Microsystems Corp.//DTD HotJava Strict HTML//",
        "-//W3C//DTD HTML 3 1995-03-24//",
        "-//W3C//DTD HTML 3.2 Draft//",
        "-//W3C//DTD HTML 3.2 Final//",
        "-//W3C//DTD HTML 3.2//",
        "-//W3C//DTD HTML 3.2S Draft//",
        "-//W3C//DTD HTML 4.0 Frameset//",
        "-//W3C//DTD HTML 4.0 Transitional//",
        "-//W3C//DTD HTML Experimental 19960712//",
        "-//W3C//DTD HTML Experimental 970421//",
        "-//W3C//DTD W3 HTML//",
        "-//W3O//DTD W3 HTML 3.0//",
        "-//WebTechs//DTD Mozilla HTML 2.0//",
        "-//WebTechs//DTD Mozilla HTML//",
    };
    if (doctype.publicId) {
        const QByteArray &id = *doctype.publicId;
        for (const char *whole : {"-//W3O//DTD W3 HTML Strict 3.0//EN//", "-/W3C/DTD HTML 4.0 Transitional/EN", "HTML"})
            if (id.compare(whole, Qt::CaseInsensitive) == 0)
                return true;
        for (const char *prefix : publicPrefixes)
            if (startsCaseless(id, prefix))
                return true;
        // HTML 4.01 Frameset and Transitional are quirks only without a system identifier. With
        // one they are limited quirks, which this function reports as false. For example, PUBLIC
        // "-//W3C//DTD HTML 4.01 Transitional//EN" alone gives true.
        if (!doctype.systemId
            && (startsCaseless(id, "-//W3C//DTD HTML 4.01 Frameset//")
                || startsCaseless(id, "-//W3C//DTD HTML 4.01 Transitional//")))
            return true;
    }
    // Beyond the public identifiers, only this one system identifier, matched as a whole, makes a
    // page quirks.
    return doctype.systemId
        && doctype.systemId->compare("http://www.ibm.com/data/dtd/v11/ibmxhtml1-transitional.dtd",
                                     Qt::CaseInsensitive)
        == 0;
}

} // namespace

bool isQuirksModePage(QByteArrayView html)
{
    qsizetype at = 0;
    // The bytes after a UTF-8 byte-order mark start the page.
    if (html.startsWith("\xEF\xBB\xBF"))
        at = 3;
    // Before the doctype only blanks and comments; "<?" opens a bogus
    // comment, as the tokenizer has it.
    for (;;) {
        while (at < html.size() && isBlank(html[at]))
            ++at;
        const QByteArrayView rest = html.sliced(at);
        if (rest.startsWith("<!--")) {
            const qsizetype end = html.indexOf("-->", at + 4);
            // A comment that is never closed swallows the rest of the page, so no doctype can
            // follow and the page is quirks.
            if (end < 0)
                return true;
            at = end + 3;
        } else if (rest.startsWith("<?")) {
            const qsizetype end = html.indexOf('>', at);
            if (end < 0)
                return true;
            at = end + 1;
        } else {
            break;
        }
    }
    // A page whose first token after the blanks and comments is not a doctype is in quirks mode.
    if (!startsCaseless(html.sliced(at), "<!doctype"))
        return true;
    // Nine is the length of "<!doctype".
    return quirks(readDoctype(html.sliced(at + 9)));
}
