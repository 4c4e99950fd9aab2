#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// The tokens of CSS Syntax Level 3 that a selector can hold, for the reader
// of author-typed selector lists (selectorlist.h). Besides the tokens of the
// standard it reports what a browser would read without a fault but what
// must never reach a style sheet from outside: a comment start, "<!--" and
// "-->", "</" (which ends a style element in a page). Strings that break
// at a line end or do not end, and a backslash at the very end, are faults
// too. One pass over the text, each character looked at a bounded number of
// times.

struct SelectorToken {
    enum Type {
        Ident,      // value: the name with escapes resolved
        Function,   // value: the name without "("
        AtKeyword,  // value: the name without "@"
        Hash,       // value: the name without "#"; idLike: it may be an ID
        String,
        Number,     // number, percentage or dimension
        Delim,      // value: the character
        Whitespace,
        Colon,
        Semicolon,
        Comma,
        LeftBracket,
        RightBracket,
        LeftParen,
        RightParen,
        LeftBrace,
        RightBrace,
        // Faults: the reader refuses the text at the first of these.
        Comment,      // "/*"
        HtmlMarker,   // "<!--", "-->" or "</"
        BadString,    // a line end inside a string
        OpenString,   // a string that the text ends in
        EndBackslash, // "\" as the last character
    };
    Type type = Delim;
    qsizetype start = 0; // index of the first character in the text
    qsizetype end = 0;   // one past the last
    QString value;
    bool idLike = false;

    bool isFault() const { return type >= Comment; }
};

// The tokens of `text`, up to and including the first fault, if any.
QList<SelectorToken> tokenizeSelectors(QStringView text);
