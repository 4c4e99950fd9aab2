#pragma once

#include <QByteArray>
#include <QString>

// A file name held as text reaches the disk through the system's file name
// encoding (UTF-8 here). Bytes that are no valid UTF-8 decode to U+FFFD, and
// U+FFFD encodes back to the three bytes EF BF BD: "real\xE9.kwm" and
// "real\xEF\xBF\xBD.kwm" read as the same text, and the first one written
// through it would overwrite the second. A name is unambiguous when it
// survives the round trip and holds no U+FFFD; a name picked in a file
// dialog that holds U+FFFD cannot be told apart from its look-alike, so it
// is refused even where it truly is the three bytes.
bool isUnambiguousFileName(const QString &fileName);

// Whether the name, encoded for the system and decoded again, is itself: the
// part of the test above that a name from the command line, already checked
// by its raw bytes, still has to pass.
bool survivesFileNameEncoding(const QString &fileName);

// Throws EFileNameError, naming the file, when the name is not unambiguous.
void requireUnambiguousFileName(const QString &fileName);

// The German message for a name that is not unambiguous; `shownName` is the
// name as it is to appear (the command line shows the raw bytes escaped).
QString ambiguousFileNameMessage(const QString &shownName);

// The text with control characters (C0, DEL, C1) shown as escapes ("\n",
// "\t", "\x1B") so that a name cannot steer the terminal it is printed on,
// and the bidirectional controls (U+202A to U+202E, U+2066 to U+2069) as
// "\u202E", so that it cannot show its characters in another order.
QString escapeControlCharacters(const QString &text);

// How many characters of a value or an address a message quotes.
inline constexpr qsizetype shownValueLength = 60;

// A value or an address from a file or a page as a message quotes it:
// escaped as above, and one longer than shownValueLength characters cut
// after them, with its whole length: "url(aaaa…… (8388608 Zeichen)".
QString shownValue(const QString &text);

// A name in the system's bytes as it is to appear: valid UTF-8 as its
// characters, any other byte as "\xHH", so that two names that decode alike
// are told apart.
QString shownFileName(const QByteArray &raw);

// The full path of a name in the system's bytes, "." and ".." taken away as
// text (as QDir::cleanPath does); the working folder is read as bytes.
QByteArray fullFileName(const QByteArray &native);
