#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

// Where an HTML page keeps its styles, in document order: the text of each
// <style> element, the address of each <link rel="stylesheet">, and the
// style attributes of <html> and <body>. A first pass after the HTML
// tokenizer's rules (htmlreducer.h) finds the tags: it skips comments and
// raw text as a browser does and takes a <style> element's text as it
// stands; gumbo, an HTML5 parser, then reads the attributes of the <link>,
// <html> and <body> tags it keeps, for their character references and the
// merging of repeated <html> and <body> tags.
struct HtmlStyleSource {
    // QuirksMode comes first, alone, where the page has no doctype of
    // today's standards: no doctype, or one that the HTML standard puts in
    // quirks mode (limited quirks counts as the standards).
    enum Kind { StyleElement, LinkedSheet, StyleAttribute, QuirksMode };
    Kind kind = StyleElement;
    QString text; // the style sheet, the address or the attribute's value
};
Q_DECLARE_TYPEINFO(HtmlStyleSource, Q_RELOCATABLE_TYPE);

// Each source is handed to `take` as it is found, so that none need wait in
// a list; `take` may throw, which ends the reading.
void readHtmlStyleSources(const QByteArray &html, const std::function<void(HtmlStyleSource &&)> &take);
