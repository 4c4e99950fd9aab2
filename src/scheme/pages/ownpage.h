#pragma once

#include "schemedocument.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

// "Auf eigener Seite ansehen": one of the author's own pages with the
// scheme's rules for today's browsers, to look at the scheme among the
// site's own styles. The copy is the page byte for byte, with two things
// spliced in where the parser places them (headplaces.h):
//
// - first in head, a <base href> naming the page's own folder, so that the
//   copy, written elsewhere, loads the site's style sheets, pictures and
//   scripts as the page does where it lies. A page whose first <base href>
//   is an absolute address keeps it and gets none: it already says where
//   its things are, wherever it lies. A relative one would now be read from
//   the copy's place, so the copy gets a base ahead of it with that address
//   resolved from the page's folder, which is what the page's own meant.
// - last in head, after every style sheet and style element the page has
//   there, a <style> with the demo page's rules (demoStyleRules), so that
//   they win over the site's own at equal specificity.
//
// The inserted text is written in the page's encoding. Throws KolbrinError
// with a German message, nothing built, where the page is no HTML (it holds
// NUL bytes, or no element at all), its encoding cannot take spliced bytes
// (UTF-16, ISO-2022-JP), the rules hold a character its encoding lacks, or
// no place in its head keeps the rules the last styles there.
// `shownName` names the page in messages, `folder` is where it lies.
QByteArray ownPageCopy(const QByteArray &page, const QString &shownName, const QUrl &folder,
                       const SchemeDocument &document);

// The same for a page file, read as a page to import is (saferead.h:
// regular files only, at most maxSchemeFileSize bytes, names that survive
// the file name encoding), its folder the one it lies in. The file is only
// read.
QByteArray readOwnPageCopy(const QString &fileName, const SchemeDocument &document);

// The name for the copy: "eigene-seite.xhtml" for an XHTML page (.xhtml,
// .xht), which a browser reads as XML, else "eigene-seite.html".
QString ownPageCopyName(const QString &fileName);
