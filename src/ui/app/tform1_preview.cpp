// Which shapes show which role, and putting the scheme on the screen.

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

// StoredScheme's colours become the screen's; the options stay as they are.
void TForm1::Farbwechsel()
{
    m_scheme.setColors(StoredScheme);
}

// One change of the model, so the window repaints once.
void TForm1::applyScheme(const SchemeDocument &document)
{
    StoredScheme = document.colors;
    m_scheme.setDocument(document);
}

void TForm1::showScheme()
{
    // Role order, swatch first: 26 assignments in all. Each repaint waits
    // for the next paint, so the new scheme appears as a whole.
    for (const TColorRole role : allColorRoles) {
        const TColor color = m_scheme.color(role);
        if (TJvShape *swatch = swatchOf(role))
            swatch->setBrushColor(color);
        for (TJvShape *shape : previewShapesOf(role))
            shape->setBrushColor(color);
    }
}
