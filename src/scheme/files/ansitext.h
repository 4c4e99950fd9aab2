#pragma once

#include <QByteArray>
#include <QString>

// Text to the 8-bit ANSI code page of this German program, Windows-1252, one
// byte per character and nothing added or converted.
//
// A character that Windows-1252 lacks (an arrow, an emoji, a lone surrogate,
// one of the C1 controls that the code page uses for printable signs) has no
// byte of its own; writing a substitute would lose it without a word, so the
// text is refused instead: EEncodeError names the first such character and
// where it stands, and nothing is written.
QByteArray toWindows1252(const QString &text);
