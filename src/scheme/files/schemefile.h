#pragma once

#include "colorscheme.h"
#include "safesave.h"
#include "schemedocument.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>

// The section that holds the eight colours; each key is colorRoleName().
inline constexpr QByteArrayView schemeSection("Vorlind Kolbrin Farbschema");

// Writes the eight colours under the section "Vorlind Kolbrin Farbschema",
// one signed decimal value per role key, keeping every other byte of an
// existing file, a UTF-8 byte-order mark at its start too. All or nothing:
// on failure the old file stays as it was (see saveWholeFile). An existing
// file that cannot be read whole (unreadable, above maxSchemeFileSize) is
// not written, since its other content could not be kept; a device or pipe
// just gets the nine lines. Throws EIniFileException.
// A file whose new content would exceed maxSchemeFileSize is not written
// either, as the reader would refuse it.
// `waiting` hears when the save has to wait for another one (safesave.h).
void WriteSchemeFile(const QString &fileName, const TColorScheme &scheme, const SaveWaitNotice &waiting = {});

// The bytes WriteSchemeFile gives a new file.
QByteArray SchemeFileBytes(const TColorScheme &scheme);

// Reads the eight colours; a missing file, section or key, or a value that is
// no valid number, gives 0 for that role. Never fails, never writes, never
// waits: whatever is no regular file of at most maxSchemeFileSize bytes
// reads as eight times 0.
TColorScheme ReadSchemeFile(const QString &fileName);

// Reads the eight colours of a file that has to be there: the file is opened
// once, and a missing or unreadable file, a folder, a pipe, a device, a
// socket, a file above maxSchemeFileSize and a lack of memory each throw
// ESchemeReadError naming the file; a name that does not survive the round
// trip through the file name encoding throws EFileNameError. A name from a
// file dialog is checked with requireUnambiguousFileName first (filename.h). A file that is there but lacks the section or a key
// still gives 0 for those roles.
TColorScheme LoadSchemeFile(const QString &fileName);

// The same for standard input, read once to its end: a pipe or a regular
// file of at most maxSchemeFileSize bytes. Throws ESchemeReadError.
TColorScheme LoadSchemeFromStandardInput();

// The document's options and its dark colours, each in a section of its own
// after the colours, so that a reader that knows only the first section
// still finds its eight colours. Keys (see the README):
//   [Vorlind Kolbrin Optionen]
//   Look=classic|flat, Width=PX, Radius=PX, Gap=PX,
//   Hover=auto|COLOUR, Active=auto|COLOUR, Dark=none|auto|file, DarkFile=NAME,
//   Scope=page|SELECTORS, Height=auto|PX, DarkSwitch=media|selector|both,
//   DarkSelector=SELECTORS, LightSelector=SELECTORS, Vars=none|PREFIX,
//   MoreContrast=none|auto, Gutter=auto|stable|both-edges
//   [Vorlind Kolbrin Dunkles Farbschema]
//   the eight role keys, as in the first section (for Dark=file)
// A COLOUR is written as the colours are, a signed decimal TColor; a hand-made
// #RRGGBB or #RGB is read too (parseColorChoice, schemevalue.h).
inline constexpr QByteArrayView optionsSection("Vorlind Kolbrin Optionen");
inline constexpr QByteArrayView darkSection("Vorlind Kolbrin Dunkles Farbschema");

// A document as read, with a German line for each value that could not be
// read and fell back to its default: a colour key whose text is no number
// (it reads as 0, as the window's Load has it), an option out of its range
// or of a word the option does not know, a selector or prefix that
// readSelectorList or customPropertyPrefixFault refuses (selectorlist.h).
struct SchemeRead {
    SchemeDocument document;
    QStringList warnings;
};

// Writes the colours as WriteSchemeFile does; the options section only when
// an option differs from its default or the file has one already (then its
// keys from Look to Dark, DarkFile for a dark file or where the file has it,
// and each key from Scope on where it differs from its default or the file
// has it, so that what is read back is what was written and older files do
// not grow), and the dark section only for dark colours from a file. A
// document with default options therefore writes exactly the bytes
// WriteSchemeFile writes. The texts (Scope, the selectors, Vars) are UTF-8,
// inside quotation marks where they start or end with a blank or a quotation
// mark, so that they read back as they were. Throws EIniFileException, and
// nothing is written, as WriteSchemeFile, and for a text that the file
// cannot hold (optionTextFault).
void WriteSchemeDocument(const QString &fileName, const SchemeDocument &document,
                         const SaveWaitNotice &waiting = {});

// Empty when the file can hold every text of the options as it is, else a
// German sentence naming the first that it cannot: one with a line break,
// which would end the value's line, or one longer than the reader takes.
QString optionTextFault(const SchemeOptions &options);

// A read-modify-write: the document in the file, read under the save's lock,
// goes to `change`, and what it returns is written as WriteSchemeDocument
// writes it before the lock is let go, so that no other save of the file can
// come in between and have its change lost. `change` gets null where no
// regular file stands (a new file, a device); it may throw, and then nothing
// is written. Throws as WriteSchemeDocument.
using SchemeChange = std::function<SchemeDocument(const SchemeRead *old)>;
void EditSchemeDocument(const QString &fileName, const SchemeChange &change, const SaveWaitNotice &waiting = {});

// The bytes WriteSchemeDocument gives a new file.
QByteArray SchemeDocumentBytes(const SchemeDocument &document);

// The document in a file's bytes.
SchemeRead SchemeDocumentFromText(const QByteArray &text);

// As ReadSchemeFile: never fails; a missing file gives eight times 0 and the
// default options.
SchemeRead ReadSchemeDocument(const QString &fileName);

// As LoadSchemeFile and LoadSchemeFromStandardInput, and throwing as they do.
SchemeRead LoadSchemeDocument(const QString &fileName);
SchemeRead LoadSchemeDocumentFromStandardInput();
