#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

// What the readers of pages and style sheets share in finding a text's
// encoding: the byte-order mark, the labels that mean Windows-1252, and the
// fallback from UTF-8 to the old browsers' code page.

// Whether the bytes begin with a byte-order mark of UTF-8 or UTF-16.
bool startsWithByteOrderMark(QByteArrayView bytes);

// The text after a byte-order mark (UTF-8, UTF-16 LE or BE), decoded as
// the mark says; nothing where none begins the bytes.
std::optional<QString> decodeByteOrderMark(QByteArrayView bytes);

// UTF-8 where every byte fits it, else Windows-1252.
QString decodeUtf8ElseWindows1252(QByteArrayView bytes);

// Bytes in Windows-1252, which keeps every byte: those it leaves undefined
// stay the C1 controls of Latin-1.
QString decodeWindows1252(QByteArrayView bytes);

// Whether an encoding label (trimmed, ASCII lower case) means Windows-1252:
// on a page every label that the Encoding standard gives it; in a style
// sheet's @charset only the few that the old browsers' sheets named, with
// iso-8859-15 among them.
enum class LabelSource { Page, StyleSheet };
bool namesWindows1252(QByteArrayView label, LabelSource source);
