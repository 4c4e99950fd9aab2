#pragma once

#include "safesave.h"

#include <QByteArray>
#include <QString>

// What a page's text is saved in: Windows-1252, one byte per character, as
// the classic page has always been written; or UTF-8, for a text that
// declares it, such as the page for today's browsers.
enum class PageEncoding { Windows1252, Utf8 };

// UTF-8 where the text declares it as a browser finds a declaration: a
// <meta charset> or http-equiv Content-Type naming UTF-8 (or UTF-16, which
// on a page means UTF-8) in its first kilobyte, or later within its head
// (htmlprescan.h); else Windows-1252.
PageEncoding declaredPageEncoding(const QString &text);

// The text in that encoding, nothing added. A character that the encoding
// lacks (for UTF-8 a lone half of a surrogate pair) throws EEncodeError
// naming it and where it stands.
QByteArray pageBytes(const QString &text, PageEncoding encoding);

// Writes `text` to `fileName` byte for byte in `encoding`, nothing added.
// All or nothing: on failure an existing file keeps its content. Throws
// EEncodeError, EFCreateError or EWriteError. `waiting` hears when the save
// has to wait for another one (safesave.h).
void WritePageFile(const QString &fileName, const QString &text, PageEncoding encoding,
                   const SaveWaitNotice &waiting = {});

// The same for bytes already in their encoding, such as a page of the
// author's own with rules spliced in. Throws EFCreateError or EWriteError.
void WritePageBytes(const QString &fileName, const QByteArray &bytes, const SaveWaitNotice &waiting = {});

// The same in the encoding the text declares (declaredPageEncoding), as
// "HTML-Seite speichern" saves the code window's text.
void WritePageFile(const QString &fileName, const QString &text, const SaveWaitNotice &waiting = {});

// A page's bytes as `edit` makes them from the old ones (safesave.h), with
// the errors of WritePageFile: EFCreateError or EWriteError, and whatever
// `edit` throws, which leaves the file as it was.
void WritePageBytes(const QString &fileName, const FileEdit &edit, const SaveWaitNotice &waiting = {});
