#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// A selector the author typed, in the form prettier gives selectors, so
// that the rules built around it pass prettier --check as they come: one
// space around each combinator and none doubled, ", " between the entries
// of :is() and its kin, no blanks at the edges of brackets, attribute values
// in double quotes, pseudo-class names in lower case, An+B with spaces
// around its sign. Takes only what readSelectorList (selectorlist.h) accepts.
QString formattedSelector(QStringView selector);

// A selector too long for its line broken as prettier breaks it: before
// each combinator outside brackets, the pieces after the first two spaces
// further in. One piece for a selector without such a combinator.
QStringList selectorPieces(QStringView selector);
