#pragma once

#include <QByteArrayView>

// Whether a page is in quirks mode, as the HTML standard decides it from the
// doctype that must open it (blanks and comments may stand before it): no
// doctype, a broken one, a name other than html, or one of the public and
// system identifiers of the old browsers' days (HTML 3.2, HTML 4.0, HTML
// 4.01 Transitional without its system identifier, …). Limited quirks
// (XHTML 1.0 Transitional, HTML 4.01 Transitional with its system
// identifier) is not quirks: the old browsers' leniencies are gone there.
// `html` is the page as UTF-8 (or any encoding that keeps ASCII).
bool isQuirksModePage(QByteArrayView html);
