/*
 * Builds the report behind checkScheme. addPair measures one colour pair, appends a German line,
 * and records its verdict in linePassed and in passed, so lines and linePassed grow in step.
 * addScheme chooses the pairs a look draws, and checkScheme runs it for the document, then for the
 * dark document prefixed with "Dunkel: ", and finally adds the classic edges line.
 */
#include "schemecheck.h"

#include "contrast.h"
#include "raisededges.h"
#include "schemevariants.h"

namespace {

void addPair(SchemeCheck &check, const QString &lead, const QString &part, TColor partColor,
             const QString &background, TColor backgroundColor)
{
    const double ratio = contrastRatio(partColor, backgroundColor);
    const bool meets = meetsUiContrast(ratio);
    // passed starts true in SchemeCheck and can only turn false, so one failing line fails the
    // whole check.
    check.passed = check.passed && meets;
    check.linePassed << meets;
    // `part` and `background` are templates whose %1 receives the colour in its HTML form.
    check.lines << lead + part.arg(ColorToHtml(partColor)) + QStringLiteral(" gegen ")
            + background.arg(ColorToHtml(backgroundColor)) + QStringLiteral(": ") + formatContrastRatio(ratio)
            + (meets ? QStringLiteral(", ausreichend (mindestens 3:1)") : QStringLiteral(", zu gering (unter 3:1)"));
}

// The parts of one set of colours, named by the captions of the window's
// labels: the thumb moves on the track, the arrow is drawn on the face.
void addScheme(SchemeCheck &check, const QString &lead, const TColorScheme &colors, const SchemeOptions &options)
{
    const QString track = QStringLiteral("Leiste (Track %1)");
    addPair(check, lead, QStringLiteral("Schieber (Face %1)"), colors.Face, track, colors.Scrollbar);
    if (options.look == SchemeLook::Classic)
        addPair(check, lead, QStringLiteral("Pfeil (Arrow %1)"), colors.Arrow, QStringLiteral("Fl\u00E4che (Face %1)"),
                colors.Face);
    if (options.thumbShowsHover())
        addPair(check, lead, QStringLiteral("Schieber unter dem Zeiger (Hover %1)"), hoverColor(options.hover, colors),
                track, colors.Scrollbar);
    if (options.thumbShowsActive())
        addPair(check, lead, QStringLiteral("Gezogener Schieber (Active %1)"), activeColor(options.active, colors),
                track, colors.Scrollbar);
}

} // namespace

QString SchemeCheck::text() const
{
    QString text;
    for (const QString &line : lines)
        text += line + u'\n';
    return text;
}

SchemeCheck checkScheme(const SchemeDocument &document)
{
    SchemeCheck check;
    addScheme(check, QString(), document.colors, document.options);
    // Empty when the dark variant is off, so no "Dunkel:" lines appear then.
    if (const std::optional<SchemeDocument> dark = darkDocument(document))
        addScheme(check, QStringLiteral("Dunkel: "), dark->colors, dark->options);
    if (document.options.look == SchemeLook::Classic) {
        const bool raised = edgesLookRaised(document.colors);
        check.passed = check.passed && raised;
        check.linePassed << raised;
        // raisedEdgesLine ends in a line break, which is chopped off because text() appends one to
        // every line; only the light colours' edges are judged here.
        check.lines << raisedEdgesLine(document.colors).chopped(1);
    }
    return check;
}
