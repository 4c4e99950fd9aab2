#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// A selector list that the author types for the scope and the theme switch,
// read by the CSS Syntax and Selectors rules. It goes into style sheets as
// it stands, so it is refused when it is no selector list or carries
// anything that could end a rule or start another: a brace, a semicolon, an
// at-keyword, a comment, a pseudo-element, an unclosed string or block.

struct SelectorList {
    QStringList selectors; // each complex selector of the list, trimmed
    QString fault;         // empty when the text is a selector list

    bool isValid() const { return fault.isEmpty(); }
};

// `what` names the option in the fault ("Der Bereich", "Der Dunkel-Selektor").
SelectorList readSelectorList(QStringView text, const QString &what);

// Empty when `prefix` may stand after "--" in a custom property's name, else
// a German sentence saying what it may hold.
QString customPropertyPrefixFault(QStringView prefix);
