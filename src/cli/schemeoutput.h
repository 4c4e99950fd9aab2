#pragma once

#include "colorscheme.h"
#include "schemedocument.h"

#include <QString>
#include <QStringList>

// The arguments of the commands that make a scheme from something else,
// "SOURCE [-o SCHEMA]": `missingSource` is the message for a missing or
// empty source ("Die Farbe fehlt"); "--" ends the options.
struct SourceArguments {
    QString source;
    QString output; // empty: standard output
};
SourceArguments parseSourceArguments(const QStringList &arguments, const QString &missingSource);

// The scheme to `output` with WriteSchemeFile, or to standard output in the
// bytes that WriteSchemeFile gives a new file.
void writeSchemeOutput(const TColorScheme &scheme, const QString &output);

// The same for a document with its options, with WriteSchemeDocument.
void writeSchemeDocument(const SchemeDocument &document, const QString &output);
