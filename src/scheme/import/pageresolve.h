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
    QString text; // Blended, Unresolvable: the colour as written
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
PageColours resolveColours(const Slots &table);

// The scheme a browser in dark mode draws, where the page has dark rules.
std::optional<TColorScheme> darkScheme(const Cascade &cascade);

} // namespace PageImportPrivate
