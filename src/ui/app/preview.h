#pragma once

#include "tform1.h"

#include <QRect>

// The preview's nineteen shapes as designed, bottom of the stack first.
struct PreviewShapeDesign {
    const char *name;
    TJvShape *TForm1::*member;
    TColorRole role;
    QRect bounds;
    const char *hint; // UTF-8; empty for none
};

extern const PreviewShapeDesign previewDesign[19];

// The command a click on any of the role's shapes runs.
TForm1::Handler pickHandlerOf(TColorRole role);

// Creates Shape2 and the eighteen preview shapes in stacking order and binds
// their clicks.
void createPreview(TForm1 &form);
