#pragma once

#include "colorscheme.h"
#include "pagecascade.h"
#include "pagecolours.h"

#include <QList>
#include <QString>

#include <optional>

namespace PageImportPrivate {

// What became of one role: its colour as the page has it, laid over the
// background where it lets that show through, derived from
// scrollbar-base-color, or left at its default, for a colour that cannot be
// resolved or for none at all.
struct RoleOutcome {
    enum Kind { Opaque, Blended, Derived, Unresolvable, Missing };
    TColorRole role = TColorRole::Face;
    Kind kind = Missing;
    QString text; // Blended, Unresolvable, and where `hashless`: the colour as written
    // An old property's hexadecimal digits without "#": read as a colour
    // (quirks mode) or dropped (the standards).
    bool hashless = false;
};

struct PageColours {
    TColorScheme scheme = DefaultScheme; // the Background white where the page has none
    Found background;                    // the page's own, as found
    QList<RoleOutcome> roles;            // the seven but Background, in the report's order
    bool anyColour = false;              // a role's colour, or a base colour, was found
};

// The scheme out of the cascade's winners: each role takes the first colour
// among the properties that can give it, the old browsers' first, and a
// colour that is not opaque lies on the page's background. `below`, for a
// scope, is the page's table: what it offers for a role counts after all
// that `table` offers. `quirks`: the page is in quirks mode.
PageColours resolveColours(const Slots &table, bool quirks, const Slots *below = nullptr);

// The tables of one scope with the page's custom properties resolved:
// `own` its own rules alone, `below` (for a scope) the page's beneath them,
// `light` the two joined slot by slot (for the options, which each come
// from one declaration), `dark` and `darkBelow` the same in dark mode
// where the scope has dark rules of its own: those under the root's
// condition where there are any, else those of the system setting.
struct ScopeTables {
    Slots own;
    std::optional<Slots> below;
    Slots light;
    std::optional<Slots> dark;
    std::optional<Slots> darkBelow;
    bool quirks = false;
};
ScopeTables tablesOf(const Cascade &cascade, const ScopeRules &rules);

// The scope's colours in light mode.
PageColours resolveColours(const ScopeTables &tables);

// The scheme a browser in dark mode draws, where the page has dark rules.
std::optional<TColorScheme> darkScheme(const ScopeTables &tables);

} // namespace PageImportPrivate
