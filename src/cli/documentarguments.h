#pragma once

#include "clicommand.h"
#include "schemedocument.h"

#include <QList>

#include <functional>

// The option flags of the commands that make pages for today's browsers,
// check a scheme or set it: each changes one value of the document read from
// SCHEMA, in the order given. A value that cannot be read, or that leaves an
// option out of its range, is a wrong call (CliUsageError, status 2) that
// names the flag and what it takes, before anything is written.
struct DocumentArguments {
    SchemeArguments files;
    bool cssOnly = false;
    bool quiet = false;
    // Applied in order to the document read from SCHEMA.
    QList<std::function<void(SchemeDocument &)>> edits;
    QStringList flagsGiven; // "--width", ... as given, for range messages

    // The document with every flag applied; throws CliUsageError when the
    // options end up out of range.
    SchemeDocument applyTo(SchemeDocument document) const;
};

enum DocumentFlags {
    OptionFlags = 1, // --look --width --radius --gap --hover --active --dark
    ColourFlags = 2, // --arrow --track ... --background
    OutputFlags = 4, // -o SEITE and --css
    QuietFlag = 8,   // --quiet
};

DocumentArguments parseDocumentArguments(const QStringList &arguments, int flags);

// The help lines of the flags, for a command's --help.
extern const char optionFlagsHelp[];
extern const char colourFlagsHelp[];
extern const char outputFlagsHelp[];
extern const char valueHelp[];

// The document in SCHEMA, its warnings on standard error, one line each,
// naming the file: "kolbrin-cli: a.kwm: Face=\"x\": keine Zahl, ...".
SchemeDocument readDocumentReporting(const QString &fileName);
