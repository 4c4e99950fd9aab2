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
// The rules that give a part of the bar a pseudo-class (":start:increment",
// ":vertical:decrement", ":hover", ":active") stand after the utility, as
// plain rules on ".scrollbar-NAME" with their conditions spelt out as the
// css form writes them: the Tailwind CLI without --minify keeps the rules
// nested, and Blink never matches such a pseudo-class below the nesting's
// bare ":is(.scrollbar-NAME)" (":is(.x) ::-webkit-scrollbar-button:vertical"),
// nor on the viewport's bars from the root's own rule; it matches the flat
// ".x ::-webkit-scrollbar-button:vertical". The CLI passes plain rules
// through flat, minified or not. Being outside the utilities' layer, they
// win over the utility's rules, as their pseudo-class made them do anyway.
//
// A dark variant switched by a selector brings a @custom-variant dark that
// follows the same switch, so that the page's other dark: utilities go with
// the bars; with the system setting alone Tailwind's own dark variant does.
QString tailwindForm(const SchemeDocument &document, const QString &name);
