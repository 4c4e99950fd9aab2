#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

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

QList<HtmlStyleSource> htmlStyleSources(const QByteArray &html);
