#pragma once

#include <QByteArray>
#include <QString>

// A page's text as the HTML standard finds its encoding: a byte-order mark
// (UTF-8, UTF-16), else the <meta charset> or http-equiv Content-Type in its
// first 1024 bytes, else UTF-8 where every byte fits it, else Windows-1252,
// the code page of the old browsers' pages.
QString decodeHtmlBytes(const QByteArray &html);

// Whether the page's bytes are its UTF-8 text as they lie: no byte-order
// mark, valid UTF-8, and no other encoding declared in the first 1024 bytes.
bool isUtf8AsItLies(const QByteArray &html);

// The name of the encoding that decodeHtmlBytes reads the page in, as Qt's
// converters take it: "UTF-8" (also after its byte-order mark), "UTF-16LE"
// or "UTF-16BE" after theirs, "windows-1252", or the label declared.
QByteArray htmlEncodingName(const QByteArray &html);

// The decoder of the encoding a page declares, for the style sheets it
// links that name none of their own; empty where it declares UTF-8 or none.
QByteArray declaredPageEncoding(const QByteArray &html);

// A style sheet that a page links: as decodeCssBytes reads it where it has
// a byte-order mark or an @charset, or where its bytes are valid UTF-8;
// else in the page's encoding (declaredPageEncoding), as browsers take it
// from the page that links it.
QString decodeLinkedCssBytes(const QByteArray &bytes, const QByteArray &pageEncoding);
