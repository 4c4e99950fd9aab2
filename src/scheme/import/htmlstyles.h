#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

// Where an HTML page keeps its styles, in document order: the text of each
// <style> element, the address of each <link rel="stylesheet">, and the
// style attributes of <html> and <body>. The page goes through gumbo, an
// HTML5 parser, so that comments, raw text, character references and the
// parser's own repairs count as a browser counts them.
struct HtmlStyleSource {
    enum Kind { StyleElement, LinkedSheet, StyleAttribute };
    Kind kind = StyleElement;
    QString text; // the style sheet, the address or the attribute's value
};
Q_DECLARE_TYPEINFO(HtmlStyleSource, Q_RELOCATABLE_TYPE);

// Each source is handed to `take` as it is found, so that none need wait in
// a list; `take` may throw, which ends the reading.
void readHtmlStyleSources(const QByteArray &html, const std::function<void(HtmlStyleSource &&)> &take);

// A page's text as the HTML standard finds its encoding: a byte-order mark
// (UTF-8, UTF-16), else the <meta charset> or http-equiv Content-Type in its
// first 1024 bytes, else UTF-8 where every byte fits it, else Windows-1252,
// the code page of the old browsers' pages.
QString decodeHtmlBytes(const QByteArray &html);
