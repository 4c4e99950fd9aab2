/*
 * Builds the list of schemes each export form is tried on. Four nested loops make one case for
 * each combination of page or scope, plain or custom properties, no dark variant or one of three
 * switches, and the flat or classic look: 2 × 2 × 4 × 2 = 32 cases. Each case is named by its four
 * choices.
 */
#pragma once

// The schemes every export form is tried on: the page and a scope, plain
// values and custom properties, each dark switch and none, flat and
// classic, with sizes that bring every rule of the looks in.
#include "schemedocument.h"
#include "workedpage.h"

#include <QList>
#include <QString>

// name lists the four choices separated by commas, e.g. "page, plain, no dark, " followed by
// lookName's text.
struct ExportCase {
    QString name;
    SchemeDocument document;
};

inline QList<ExportCase> exportCases()
{
    QList<ExportCase> cases;
    for (const bool scoped : {false, true}) {
        for (const bool vars : {false, true}) {
            // -1 stands for no dark variant; the other values are DarkSwitch members cast to int,
            // so that one loop covers both.
            for (const int dark : {-1, int(DarkSwitch::Media), int(DarkSwitch::Selector), int(DarkSwitch::Both)}) {
                for (const SchemeLook look : {SchemeLook::Flat, SchemeLook::Classic}) {
                    SchemeDocument d;
                    d.colors = workedScheme;
                    SchemeOptions &o = d.options;
                    o.look = look;
                    // Flat takes width 10, gap 2 and no height; classic takes width 13, height 20
                    // and no gap; both take radius 4.
                    o.width = look == SchemeLook::Flat ? 10 : 13;
                    o.height = look == SchemeLook::Flat ? std::optional<int>() : std::optional<int>(20);
                    o.radius = 4;
                    o.gap = look == SchemeLook::Flat ? 2 : 0;
                    // Automatic extra contrast only in the cases that use both dark switches.
                    o.moreContrast = dark == int(DarkSwitch::Both) ? MoreContrast::Automatic : MoreContrast::None;
                    // Scoped cases also take the stable gutter, and page cases the automatic one.
                    o.gutter = scoped ? ScrollbarGutter::Stable : ScrollbarGutter::Auto;
                    if (scoped)
                        o.scope = QStringLiteral(".seitenleiste");
                    if (vars)
                        o.vars = QStringLiteral("leiste");
                    if (dark >= 0) {
                        o.dark.kind = DarkVariant::Automatic;
                        o.darkSwitch = DarkSwitch(dark);
                        o.darkSelector = QStringLiteral(".dunkel");
                    }
                    // switches is indexed by the DarkSwitch value as an int, and only when dark is
                    // not negative.
                    const char *switches[] = {"media", "selector", "both"};
                    cases << ExportCase{QStringLiteral("%1, %2, %3, %4")
                                            .arg(scoped ? QStringLiteral("scope") : QStringLiteral("page"),
                                                 vars ? QStringLiteral("vars") : QStringLiteral("plain"),
                                                 dark < 0 ? QStringLiteral("no dark")
                                                          : QStringLiteral("dark ") + QLatin1StringView(switches[dark]),
                                                 QString(lookName(look))),
                                        d};
                }
            }
        }
    }
    return cases;
}
