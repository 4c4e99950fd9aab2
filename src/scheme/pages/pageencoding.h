#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The encoding of a page that text is to be spliced into, found as the
// page reader finds it (htmlencoding.h), and the inserted text in it.

// The encoding's name as Qt's converters take it ("UTF-8",
// "windows-1252", "euc-kr", ...).
QByteArray pageEncodingName(const QByteArray &page);

// Whether bytes can be spliced into a page in the encoding and found by
// the tree builder as they lie (headplaces.h): every ASCII character is its
// own one byte, and no state runs from one byte to the next. Not so for
// UTF-16 and UTF-32, ISO-2022-JP and its kin, HZ and UTF-7.
bool isSpliceableEncoding(const QByteArray &name);

// `text` in the encoding; nothing where a character lacks in it, which
// `missing` then names.
std::optional<QByteArray> encodeForPage(const QString &text, const QByteArray &name, QString *missing);
