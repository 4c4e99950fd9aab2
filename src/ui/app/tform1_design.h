#pragma once

#include "tform1.h"

#include <QRect>

#include <array>

// The window as designed, in the manner of the Ui class that uic generates:
// every figure of the layout lives in these tables, and TForm1's constructor
// only walks them. The controls themselves are TForm1's members, under their
// design names.

// One colour role: where it sits in the colour area, which preview shapes
// show it and which command a click on any of them runs. The background has
// no label and no swatch; Shape2 is its one preview shape.
struct RoleDesign {
    TColorRole role;

    struct Label {
        const char *name; // empty for the background
        const char *caption;
        int top;
        TLabel *TForm1::*member; // only Label15 is a member
    } label;

    struct Swatch {
        const char *name; // empty for the background
        TJvShape *TForm1::*member;
        int top;
    } swatch;

    // The preview shapes in the order a pick sets them; unused slots are
    // nullptr. The first one is the shape Save scheme reads.
    std::array<TJvShape *TForm1::*, 8> preview;
    const char *previewHint; // UTF-8; empty for none

    TForm1::Handler pick;
};

// In role order, so roleDesign(role) is a plain index.
extern const std::array<RoleDesign, colorRoleCount> roleDesigns;

const RoleDesign &roleDesign(TColorRole role);

// The role as the user reads it: its label's caption, "Hintergrund" for the
// background, which has no label.
QString captionOf(const RoleDesign &design);

// One preview shape, bottom of the stack first. Stacked in this order, the
// rectangles leave exactly the bands of a magnified scrollbar top: arrow
// button, track, and the cut-off thumb. Colours, hints and clicks come from
// the shape's role.
struct PreviewShapeDesign {
    const char *name;
    TJvShape *TForm1::*member;
    QRect bounds;
    bool framed;
};

extern const std::array<PreviewShapeDesign, 19> previewStack;

// The swatches are created in this order, which is not the role order.
extern const std::array<TColorRole, 7> swatchCreationOrder;

struct BevelDesign {
    const char *name;
    TBevel *TForm1::*member;
    QRect bounds;
};

extern const std::array<BevelDesign, 3> bevelDesigns;

struct ButtonDesign {
    const char *name;
    TBitBtn *TForm1::*member;
    QRect bounds;
    const char *caption; // UTF-8
    const char *hint;    // UTF-8
    const char *picture; // a name under :/pictures/, without ".png"
    TForm1::Handler click;
};

// In creation order, after the code window.
extern const std::array<ButtonDesign, 6> buttonDesigns;

// The object names of the controls that take the keyboard focus, in tab
// order; the first one has the focus when the window opens.
extern const std::array<const char *, 7> tabOrder;

extern const char swatchHint[]; // UTF-8
extern const QRect codeWindowBounds;

// The design settings of the three file dialogs; the commands run them.
void designFileDialogs(TForm1 &form);
