#pragma once

// The ASCII classes that the HTML tokenizer and the encoding prescan test
// bytes against, case folding and white space as the HTML standard has them.
namespace HtmlStylesPrivate {

inline bool isAsciiAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
inline bool isAsciiSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
inline char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c | 0x20) : c; }

} // namespace HtmlStylesPrivate
