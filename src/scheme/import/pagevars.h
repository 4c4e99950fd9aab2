#pragma once

#include "pagecascade.h"

namespace PageImportPrivate {

// The cascade's winners with every var() in their values replaced by the
// custom property it names, as a browser computes them: from `own` (the
// scope's elements, or the page's root), else from `inherited` (the page's
// root, for a scope; may be null), else from the var()'s fallback. A custom
// property's own value is resolved the same way; properties that name each
// other in a cycle are invalid, as is a var() with neither a definition
// nor a fallback. A declaration with an invalid var() is invalid at
// computed-value time as a whole: its candidate is marked unresolvable and
// keeps its value as written, for the report. Linear in what the values
// hold: the substitutions and what they give are bounded.
Slots withCustomProperties(const Slots &table, const CustomProperties &own, const CustomProperties *inherited);

} // namespace PageImportPrivate
