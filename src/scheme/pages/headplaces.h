#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// Where a page's head takes new elements, as an HTML parser (gumbo) builds
// the page's tree: byte offsets into the page's own bytes. The bytes may be
// in any encoding that writes ASCII as one byte each and no byte below 0x80
// as part of another character's HTML syntax (UTF-8, Windows-1252,
// ISO-8859-x, EUC-KR, GBK, Big5, Shift_JIS, ...): every byte above 0x7F is
// read as a letter, which is what such a character is to the tree builder,
// and a UTF-8 byte-order mark as the nothing it is. Every place lies between
// two tokens, never inside a character.
struct HeadPlaces {
    // The first thing in head: right after <head> where the page has it,
    // else where the parser opens head (the first element that belongs in
    // it, or the first that closes it at once), before anything that uses an
    // address; after the <meta> that declares the page's encoding where
    // only titles and other <meta> elements come before it, so that it
    // stays in the first kilobyte where a browser looks for it.
    qsizetype first = 0;
    // After everything of head: before </head>, or after the last element
    // that the parser puts into head where that comes later (a <link> or
    // <style> between </head> and <body> ends up in head too), else where
    // the parser closes head.
    qsizetype last = 0;
    // The first <base> with an href in the tree, if any: the bytes of the
    // attribute's value as they stand, quotes included.
    std::optional<QByteArray> baseHref;
};

// Why a page has no places: no element written in it at all (plain text,
// or nothing), or before its body elements left open deeper than
// maximumOpenTags (a <template> in head nesting without end).
enum class HeadFault { NoElement, TooDeep };
inline constexpr qsizetype maximumOpenTags = 10000;

// The parser reads the page up to where its body begins, in stretches of
// this many bytes and then four times as many each time; a base in the body
// beyond them is not looked for.
inline constexpr qsizetype parsedStretch = 16 * 1024;

// Nothing where the page has no places; `fault`, where given, says why.
std::optional<HeadPlaces> findHeadPlaces(QByteArrayView page, HeadFault *fault = nullptr);

// Whether in the page's tree the element that starts at byte `style` is
// the last <style> or <link> of head and, where `base` is not negative, the
// one at `base` is head's first <base>: a check that text spliced in landed
// where it was meant to, not as the text of a <title> never closed.
bool headEndsWithStyleAt(QByteArrayView page, qsizetype style, qsizetype base);

// The bytes as the tree builder sees them (see above): same length, every
// offset the same.
QByteArray bytesForParser(QByteArrayView page);

// The value of an attribute as an HTML parser reads it, from its bytes as
// they stand (quoted or not, with character references), in UTF-8.
QByteArray attributeValue(QByteArrayView utf8Source);
