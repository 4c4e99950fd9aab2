#pragma once

#include "schemedocument.h"

#include <QByteArray>
#include <QString>

// A scheme read back from design tokens as the tokens form writes them
// (tokensform.h): the colours from the tokens' $value (#RRGGBB or #RGB, or
// an object with "hex"), the sizes from theirs ("16px", or an object with
// "value" and "unit" px), the rest from $extensions "de.vorlind.mykolbrin",
// each key optional, its default where it is missing. A system colour
// listed there counts where its colour today is the token's, so that an
// edited token wins over it. What the tokens form writes reads back as the
// document it was written from.
//
// Anything that is not as these tokens are (no JSON, a token of the wrong
// type, a word an option does not know, an option out of its range) is an
// error, a German sentence naming the place ("scrollbar.color.face") and
// what it takes; then the document is the default one and nothing is to
// change.
struct TokensImport {
    SchemeDocument document;
    QString error;

    bool ok() const { return error.isEmpty(); }
};

TokensImport tokensDocument(const QByteArray &json);

// The same for a file, read as a scheme file is (saferead.h); the error
// names the file.
TokensImport importTokens(const QString &fileName);

// Whether a name is one of a tokens file: it ends in ".json".
bool isTokensFileName(const QString &fileName);
