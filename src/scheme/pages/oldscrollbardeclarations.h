#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// Where a style sheet or a style attribute holds the scrollbar colours of
// the old browsers (scrollbar-face-color and its seven siblings), as ranges
// of the text it was given. The text is a page's bytes one character each
// (Latin-1), so that every range is a range of the page's bytes; whatever
// the page's ASCII-compatible encoding, its bytes above 127 stay letters to
// the scan and never end a string, a comment or a block.
//
// The scan follows the CSS tokenizer as far as the ranges need it: comments,
// strings with their escapes, blocks of every kind, at-rules with or without
// a block; rules inside @media, @supports and @layer are found in their
// place, those of other at-rules are left alone.

// The eight properties, as their name without "scrollbar-" and "-color"
// ("face", "3dlight", "base", ...); empty for any other declaration name.
QString oldScrollbarRole(QStringView declarationName);

struct OldDeclaration {
    // What to cut for it: the declaration with its ';', and its line where
    // it stands alone on it (else the blanks after it).
    qsizetype cutStart = 0;
    qsizetype cutEnd = 0;
    QString text; // "scrollbar-face-color: #C0C0C0", as written
};

struct OldPropertyRule {
    QString selectors; // the prelude as written, without blanks at its edges
    qsizetype start = 0; // the prelude's first character
    qsizetype end = 0;   // after the closing brace (or the text's end)
    // The rule's whole lines where it stands alone on them, for replacing it
    // when nothing else is left in it: from its line's start to after its
    // line break. Else the rule itself.
    qsizetype lineStart = 0;
    qsizetype lineEnd = 0;
    bool ownLines = false;
    int column = 0; // blanks before the prelude on its line, where it has its own lines
    QList<OldDeclaration> declarations;
    // Whether the block holds anything (but blanks) besides them.
    bool keepsOthers = false;
};

// The rules of a sheet that hold old properties, in order.
QList<OldPropertyRule> findOldPropertyRules(QStringView sheet);

// The old properties of a style attribute's value.
QList<OldDeclaration> findOldAttributeDeclarations(QStringView value, bool *keepsOthers);
