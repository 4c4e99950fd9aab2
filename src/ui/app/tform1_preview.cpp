// Which shapes show which role, and putting a whole scheme on the screen.

#include "tform1.h"

#include "tform1_design.h"
#include "tjvshape.h"

TJvShape *TForm1::swatchOf(TColorRole role) const
{
    TJvShape *TForm1::*member = roleDesign(role).swatch.member;
    return member ? this->*member : nullptr;
}

QList<TJvShape *> TForm1::previewShapesOf(TColorRole role) const
{
    QList<TJvShape *> shapes;
    for (TJvShape *TForm1::*member : roleDesign(role).preview) {
        if (member)
            shapes.append(this->*member);
    }
    return shapes;
}

void TForm1::Farbwechsel()
{
    // Role order, swatch first: 26 assignments in all. Each repaint waits
    // for the next paint, so the new scheme appears as a whole.
    for (const TColorRole role : allColorRoles) {
        const TColor color = StoredScheme[role];
        if (TJvShape *swatch = swatchOf(role))
            swatch->setBrushColor(color);
        for (TJvShape *shape : previewShapesOf(role))
            shape->setBrushColor(color);
    }
}
