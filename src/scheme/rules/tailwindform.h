#pragma once

#include "schemedocument.h"

#include <QString>

// The rules for today's browsers as a utility of Tailwind CSS 4,
// "@utility scrollbar-NAME" (NAME: exportName, exportform.h): the element
// that has the class draws the bars the rules draw for a scope of that
// element, whatever the scheme's own scope; on html it draws them for the
// whole page. A root condition of the dark switch is written as one on the
// element ("&:is(html:is(.dark), html:is(.dark) *)"), so that it holds for
// html itself too.
//
// A dark variant switched by a selector brings a @custom-variant dark that
// follows the same switch, so that the page's other dark: utilities go with
// the bars; with the system setting alone Tailwind's own dark variant does.
QString tailwindForm(const SchemeDocument &document, const QString &name);
