/*
 * Builds the scheme preview from a table of nineteen rectangles and recolours it later.
 * createPreview walks the table in order, so each shape is created above the ones before it; it
 * stores each shape through its member pointer and binds its click to the role's command from
 * pickHandlerOf. Farbwechsel then maps every role to its swatch through swatchOf and to its
 * preview shapes through previewShapesOf. The table and the three role switches must agree: a
 * member missing from previewShapesOf keeps its first colour, and a role missing from a switch
 * falls to the Background case.
 */
#include "preview.h"

#include "tjvshape.h"

#include <QString>

// Stacked in this order, the rectangles leave exactly the bands of a
// magnified scrollbar top: arrow button, track, and the cut-off thumb.
const PreviewShapeDesign previewDesign[19] = {
    {"Shape2", &TForm1::Shape2, TColorRole::Background, {225, 45, 164, 171}, ""},
    {"Scrollbar", &TForm1::Scrollbar, TColorRole::Scrollbar, {274, 62, 65, 138}, "Track (Scrollbar)"},
    {"Darkshadow", &TForm1::Darkshadow, TColorRole::Darkshadow, {274, 62, 65, 65}, "Darkshadow"},
    {"DLight", &TForm1::DLight, TColorRole::DLight, {274, 62, 61, 61}, "3DLight"},
    {"Shadow", &TForm1::Shadow, TColorRole::Shadow, {278, 66, 57, 57}, "Shadow"},
    {"Highlight", &TForm1::Highlight, TColorRole::Highlight, {278, 66, 53, 53}, "Highlight"},
    {"Face", &TForm1::Face, TColorRole::Face, {281, 69, 50, 50}, "Face"},
    {"Arrow", &TForm1::Arrow, TColorRole::Arrow, {290, 86, 29, 17}, "Arrow"},
    {"fill5", &TForm1::fill5, TColorRole::Face, {283, 86, 12, 13}, "Face"},
    {"fill3", &TForm1::fill3, TColorRole::Face, {285, 82, 14, 13}, "Face"},
    {"fill1", &TForm1::fill1, TColorRole::Face, {289, 78, 14, 13}, "Face"},
    {"fill2", &TForm1::fill2, TColorRole::Face, {306, 78, 14, 13}, "Face"},
    {"fill4", &TForm1::fill4, TColorRole::Face, {310, 82, 14, 13}, "Face"},
    {"fill6", &TForm1::fill6, TColorRole::Face, {314, 86, 12, 13}, "Face"},
    {"Darkshadow2", &TForm1::Darkshadow2, TColorRole::Darkshadow, {274, 163, 65, 37}, "Darkshadow"},
    {"DLight2", &TForm1::DLight2, TColorRole::DLight, {274, 163, 61, 37}, "3DLight"},
    {"Shadow2", &TForm1::Shadow2, TColorRole::Shadow, {278, 167, 57, 33}, "Shadow"},
    {"Highlight2", &TForm1::Highlight2, TColorRole::Highlight, {278, 167, 53, 33}, "Highlight"},
    {"Face2", &TForm1::Face2, TColorRole::Face, {281, 170, 50, 30}, "Face"},
};

TForm1::Handler pickHandlerOf(TColorRole role)
{
    switch (role) {
    case TColorRole::Arrow: return &TForm1::ArrowSClick;
    case TColorRole::Scrollbar: return &TForm1::ScrollbarSClick;
    case TColorRole::DLight: return &TForm1::DLightSClick;
    case TColorRole::Highlight: return &TForm1::HighlightSClick;
    case TColorRole::Darkshadow: return &TForm1::DarkshadowSClick;
    case TColorRole::Shadow: return &TForm1::ShadowSClick;
    case TColorRole::Face: return &TForm1::FaceSClick;
    case TColorRole::Background: break;
    }
    // Background and any role not listed end here, so a click on the background runs Shape2Click.
    return &TForm1::Shape2Click;
}

void createPreview(TForm1 &form)
{
    for (const PreviewShapeDesign &design : previewDesign) {
        const bool background = design.role == TColorRole::Background;
        // The first colour comes from DefaultScheme, not from StoredScheme. Only the background
        // gets a black outline; every other band has a clear pen, so neighbouring bands meet
        // without lines.
        auto *shape = new TJvShape(&form, design.bounds, DefaultScheme[design.role],
                                   background ? TJvShape::Pen::Black : TJvShape::Pen::Clear);
        shape->setObjectName(QLatin1String(design.name));
        // An empty hint means no tooltip, so Shape2 shows none.
        if (*design.hint)
            shape->setToolTip(QString::fromUtf8(design.hint));
        // After the loop every member named in the table points at its shape, and swatchOf's
        // sibling previewShapesOf reads those members.
        form.*design.member = shape;
        const TForm1::Handler handler = pickHandlerOf(design.role);
        // The handler is picked once per shape and captured by value. All eight Face shapes, for
        // example, run FaceSClick, just as the Face swatch would.
        QObject::connect(shape, &TJvShape::clicked, &form, [&form, handler] { form.runCommand(handler); });
    }
}

TJvShape *TForm1::swatchOf(TColorRole role) const
{
    switch (role) {
    case TColorRole::Arrow: return ArrowS;
    case TColorRole::Scrollbar: return ScrollbarS;
    case TColorRole::DLight: return DLightS;
    case TColorRole::Highlight: return HighlightS;
    case TColorRole::Darkshadow: return DarkshadowS;
    case TColorRole::Shadow: return ShadowS;
    case TColorRole::Face: return FaceS;
    case TColorRole::Background: break;
    }
    // Background has no swatch, so callers must check for null.
    return nullptr;
}

QList<TJvShape *> TForm1::previewShapesOf(TColorRole role) const
{
    switch (role) {
    case TColorRole::Arrow: return {Arrow};
    case TColorRole::Scrollbar: return {Scrollbar};
    case TColorRole::DLight: return {DLight, DLight2};
    case TColorRole::Highlight: return {Highlight, Highlight2};
    case TColorRole::Darkshadow: return {Darkshadow, Darkshadow2};
    case TColorRole::Shadow: return {Shadow, Shadow2};
    // Face colours eight shapes: the two face bands and the six fill pieces that shape the arrow's
    // outline.
    case TColorRole::Face: return {Face, Face2, fill1, fill2, fill3, fill4, fill5, fill6};
    case TColorRole::Background: break;
    }
    return {Shape2};
}

void TForm1::Farbwechsel()
{
    // Role order, swatch first: 26 assignments in all. Each repaint waits
    // for the next paint, so the new scheme appears as a whole.
    for (const TColorRole role : allColorRoles) {
        // Colours come from StoredScheme, so a repaint shows the last new or loaded scheme and not
        // unsaved edits.
        const TColor color = StoredScheme[role];
        if (TJvShape *swatch = swatchOf(role))
            swatch->setBrushColor(color);
        for (TJvShape *shape : previewShapesOf(role))
            shape->setBrushColor(color);
    }
}
