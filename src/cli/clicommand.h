#pragma once

#include "colorscheme.h"
#include "pagefile.h"
#include "safesave.h"
#include "schemedocument.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <exception>

// Exit statuses shared by every subcommand; a subcommand may define more of
// its own above these.
enum CliExit { ExitOk = 0, ExitError = 1, ExitUsage = 2 };

// One subcommand of kolbrin-cli. Each lives in its own file as a constant
// `<name>Command` and is listed once in commandtable.cpp.
struct CliCommand {
    const char *name;      // "html"
    const char *arguments; // its synopsis after the name, "SCHEMA [-o SEITE]"
    const char *summary;   // one German line for the help (UTF-8)
    // Runs with the arguments after the name; returns the exit status.
    // Throws CliUsageError for a wrong call and KolbrinError for a failure.
    int (*run)(const QStringList &arguments);
    // The flags the command takes, in German lines of "  --flag WERT  what"
    // (UTF-8), shown below the summary in the command's --help; up to three
    // blocks, unused ones null.
    std::array<const char *, 3> flagHelp = {};
};

// The subcommands in the order the help lists them.
struct CliCommandList {
    const CliCommand *const *begin;
    const CliCommand *const *end;
};
CliCommandList cliCommands();

// A wrong call: the dispatcher prints the message, the command's synopsis
// and where its help is, status 2.
class CliUsageError : public std::exception
{
public:
    explicit CliUsageError(QString message) : m_message(std::move(message)) {}
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return "usage"; }

private:
    QString m_message;
};

// The arguments of a command that takes one argument and perhaps "-o FILE";
// "--" ends the options, so that a name may start with "-".
struct OneArgument {
    QString argument;
    QString output; // empty: standard output
};
// The usage errors that name what the command takes. `empty` null: an empty
// argument counts as a missing one; `outputMissing` null: -o is no option.
struct OneArgumentTexts {
    QString missing;
    QString empty;
    QString outputMissing;
};
OneArgument parseOneArgument(const QStringList &arguments, const OneArgumentTexts &texts);

// The arguments of "SCHEMA [-o SEITE]" (the output only where allowed).
struct SchemeArguments {
    QString scheme;
    QString output; // empty: standard output
};
SchemeArguments parseSchemeArguments(const QStringList &arguments, bool allowOutput);

// The scheme in an existing, readable file, read once, or on standard input
// for "-". Unlike the window's Load scheme, a file that is missing or cannot
// be read, or is no regular file, is an error (KolbrinError), so a script
// that names a wrong file never gets eight times black.
TColorScheme readExistingScheme(const QString &fileName);

// The arguments of the commands that make a scheme from something else,
// "SOURCE [-o SCHEMA]": `missingSource` is the message for a missing or
// empty source ("Die Farbe fehlt").
OneArgument parseSourceArguments(const QStringList &arguments, const QString &missingSource);

// A scheme to `output` with WriteSchemeFile, or its nine lines to standard
// output when `output` is empty.
void writeSchemeOutput(const TColorScheme &scheme, const QString &output);

// The same for a document with its options, with WriteSchemeDocument. On
// standard output the name of a dark file, which comes from a file or a
// page, has its control characters escaped, as in every message.
void writeSchemeDocument(const SchemeDocument &document, const QString &output);

// A page to `output` with WritePageFile in `encoding`, or to standard output
// in the same bytes when `output` is empty.
void writePage(const QString &page, const QString &output, PageEncoding encoding);

// Bytes to standard output, unchanged; throws KolbrinError when they cannot
// be written in full.
void writeStandardOutput(const QByteArray &bytes);

// A note or warning to standard error in the user's encoding. Best effort:
// a closed standard error must not fail the command.
void writeStandardError(const QString &text);

// The warnings of reading the scheme in `fileName`, one line each, naming
// the file: "kolbrin-cli: a.kwm: Face=\"x\": keine Zahl, ...".
void writeReadWarnings(const QString &fileName, const QStringList &warnings);

// For a save of `fileName`: says on standard error that it waits for
// another save of the file, and how long at most.
SaveWaitNotice saveWaitNotice(const QString &fileName);
