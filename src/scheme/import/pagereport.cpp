/*
 * Builds the German report lines from resolved colours. The first line says when the page's
 * background was left white. Each role then gets a line, in the order resolveColours lists them,
 * when its colour was laid over the background, could not be resolved, was missing, or was written
 * without "#". Opaque and derived roles get no line unless their colour came from digits without
 * "#".
 */
#include "pagereport.h"

#include "colorvalues.h"
#include "filename.h"

namespace PageImportPrivate {

namespace {

// Scrollbar and DLight are captioned Track and 3DLight; every other role keeps its colorRoleName.
QString roleCaption(TColorRole role)
{
    switch (role) {
    case TColorRole::Scrollbar: return QStringLiteral("Track");
    case TColorRole::DLight: return QStringLiteral("3DLight");
    default: return colorRoleName(role);
    }
}

} // namespace

QStringList colourReport(const PageColours &colours, bool linksSkipped)
{
    QStringList report;
    const Found &page = colours.background;
    // Any kind but Color matches resolveColours, which leaves the Background white unless a colour
    // was found; an unresolvable value also quotes its text.
    if (page.kind != Found::Color)
        report << QStringLiteral("Background: %1, bleibt Weiß (#FFFFFF)")
                      .arg(page.kind == Found::Unresolvable
                               ? QStringLiteral("\"%1\" ist nicht auflösbar").arg(shownValue(page.text))
                               : QStringLiteral("nicht gefunden"));

    for (const RoleOutcome &outcome : colours.roles) {
        const QString caption = roleCaption(outcome.role);
        // Digits without "#" read in quirks mode still count as Opaque in the switch below, so
        // this is the only line such a role gets.
        if (outcome.hashless && outcome.kind == RoleOutcome::Opaque)
            report << QStringLiteral("%1: \"%2\" ohne #, gelesen als %3, wie die alten Browser eine Seite ohne "
                                     "Doctype lasen")
                          .arg(caption, shownValue(outcome.text), ColorToHtml(colours.scheme[outcome.role]));
        else if (outcome.hashless && outcome.kind == RoleOutcome::Missing) {
            report << QStringLiteral("%1: \"%2\" ohne # ist eine Farbe nur in einer Seite ohne Doctype "
                                     "(Quirks-Modus), diese hat einen heutigen; bleibt beim Standard")
                          .arg(caption, shownValue(outcome.text));
            // A dropped value without "#" keeps kind Missing; skipping the switch keeps the plain
            // not-found line from following this one.
            continue;
        }
        switch (outcome.kind) {
        case RoleOutcome::Opaque:
        case RoleOutcome::Derived:
            break;
        case RoleOutcome::Blended:
            report << QStringLiteral("%1: %2 ist durchscheinend, über den Hintergrund %3 gelegt: %4")
                          .arg(caption, shownValue(outcome.text), ColorToHtml(colours.scheme.Background),
                               ColorToHtml(colours.scheme[outcome.role]));
            break;
        case RoleOutcome::Unresolvable:
            report << QStringLiteral("%1: \"%2\" ist nicht auflösbar, bleibt beim Standard").arg(caption, shownValue(outcome.text));
            break;
        case RoleOutcome::Missing:
            report << QStringLiteral("%1: nicht gefunden%2, bleibt beim Standard")
                          .arg(caption, linksSkipped ? QStringLiteral(" (Stilvorlagen übersprungen, siehe oben)")
                                                     : QString());
            break;
        }
    }
    return report;
}

} // namespace PageImportPrivate
