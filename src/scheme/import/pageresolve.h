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
// colour that is not opaque lies on the page's background.
// `quirks`: the page is in quirks mode.
PageColours resolveColours(const Slots &table, bool quirks);

// The tables of one scope with the page's custom properties resolved:
// `own` its own rules alone (whether it gives colours of its own), `light`
// with the page's rules beneath them where the scope says nothing (for a
// scope: the rules for every element and what the root passes down),
// `dark` the same in dark mode where the page has dark rules.
struct ScopeTables {
    Slots own;
    Slots light;
    std::optional<Slots> dark;
    bool quirks = false;
};
ScopeTables tablesOf(const Cascade &cascade, const ScopeRules &rules);

// The scheme a browser in dark mode draws, where the page has dark rules.
std::optional<TColorScheme> darkScheme(const ScopeTables &tables);

} // namespace PageImportPrivate
