#pragma once

#include "oldscrollbardeclarations.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

#include <utility>

// Where a page keeps the styles that may hold old properties, as ranges of
// its bytes: the text of each <style> element, and the style attributes of
// <html> and <body> with their old declarations. gumbo, an HTML5 parser,
// finds them as a browser's tree builder would, in the bytes as the head's
// places are found (headplaces.h), so every range is one of the page's own.

// A piece of the page that holds old properties: a rule of a style sheet,
// or the style attribute of <html> or <body>.
struct OldPropertyHolder {
    OldPropertyRule rule; // for an attribute: its declarations only
    bool attribute = false;
    qsizetype attributeStart = 0; // the attribute with the blanks before it
    qsizetype attributeEnd = 0;
    bool forPage = false; // html, body, :root or * among its selectors; an attribute always
    QString scope;        // its other selectors, ", " between them; empty: none
};

struct OldStylePlaces {
    QList<std::pair<qsizetype, qsizetype>> sheets; // each style element's text, in order
    QList<OldPropertyHolder> attributes;           // those of <html> and <body> that hold old properties
    bool quirks = false;                           // the page is in quirks mode
};

// `text`: the page's bytes one character each (Latin-1).
OldStylePlaces findOldStylePlaces(const QByteArray &page, QStringView text);
