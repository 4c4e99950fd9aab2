/*
 * Holds the window's layout as constant tables that the TForm1 constructor walks. For each colour
 * role there is its label, swatch, preview shapes, hint and pick handler; further tables give the
 * preview shapes' stacking, the bevels, the buttons, the tab order and the file dialogs' settings.
 * Positions are design pixels that TForm1::scaled() converts. Each row reaches its widget through
 * a pointer to a TForm1 member. The role table must stay in TColorRole order, which a
 * static_assert checks at compile time.
 */
#include "tform1_design.h"

#include <QString>

using R = TColorRole;
using F = TForm1;

// A row gives the role, its label (name, caption, top, member), its swatch (name, member, top),
// its preview shapes, the preview hint and the pick handler. Each label sits 3 pixels below its
// swatch's top, e.g. Arrow at 48 beside 45, so it lines up with the 21-pixel swatch. The
// Background row has empty names and null members: no label, no swatch.
constexpr std::array<RoleDesign, colorRoleCount> roleDesigns = {{
    {R::Arrow, {"Label15", "Arrow", 48, &F::Label15}, {"ArrowS", &F::ArrowS, 45},
     {&F::Arrow}, "Arrow", &F::ArrowSClick},
    {R::Scrollbar, {"Label16", "Track", 73, nullptr}, {"ScrollbarS", &F::ScrollbarS, 70},
     {&F::Scrollbar}, "Track (Scrollbar)", &F::ScrollbarSClick},
    {R::DLight, {"Label17", "3DLight", 98, nullptr}, {"DLightS", &F::DLightS, 95},
     {&F::DLight, &F::DLight2}, "3DLight", &F::DLightSClick},
    {R::Highlight, {"Label18", "Highlight", 123, nullptr}, {"HighlightS", &F::HighlightS, 120},
     {&F::Highlight, &F::Highlight2}, "Highlight", &F::HighlightSClick},
    {R::Darkshadow, {"Label19", "Darkshadow", 148, nullptr}, {"DarkshadowS", &F::DarkshadowS, 145},
     {&F::Darkshadow, &F::Darkshadow2}, "Darkshadow", &F::DarkshadowSClick},
    {R::Shadow, {"Label20", "Shadow", 173, nullptr}, {"ShadowS", &F::ShadowS, 170},
     {&F::Shadow, &F::Shadow2}, "Shadow", &F::ShadowSClick},
    {R::Face, {"Label21", "Face", 198, nullptr}, {"FaceS", &F::FaceS, 195},
     {&F::Face, &F::Face2, &F::fill1, &F::fill2, &F::fill3, &F::fill4, &F::fill5, &F::fill6}, "Face",
     &F::FaceSClick},
    {R::Background, {"", "", 0, nullptr}, {"", nullptr, 0}, {&F::Shape2}, "", &F::Shape2Click},
}};

namespace {

constexpr bool inRoleOrder(const std::array<RoleDesign, colorRoleCount> &designs)
{
    // Each row's role must equal its index; a reordered or missing row makes the static_assert
    // below fail to compile.
    for (int i = 0; i < colorRoleCount; ++i) {
        if (designs[std::size_t(i)].role != TColorRole(i))
            return false;
    }
    return true;
}

} // namespace

static_assert(inRoleOrder(roleDesigns), "roleDesign() indexes the table by role");

const RoleDesign &roleDesign(TColorRole role)
{
    // A direct index, correct only because the table is in role order.
    return roleDesigns[std::size_t(role)];
}

QString captionOf(const RoleDesign &design)
{
    // Only the Background row has an empty caption, so only it is named "Hintergrund".
    return *design.label.caption ? QString::fromUtf8(design.label.caption) : QStringLiteral("Hintergrund");
}

// Bottom of the stack first, so later shapes cover earlier ones. Insets leave edges visible:
// DLight, 61 x 61 at Darkshadow's 65 x 65 origin, leaves a 4-pixel Darkshadow strip on the right
// and bottom. Only Shape2 is framed.
const std::array<PreviewShapeDesign, 19> previewStack = {{
    {"Shape2", &F::Shape2, {225, 45, 164, 171}, true},
    {"Scrollbar", &F::Scrollbar, {274, 62, 65, 138}, false},
    {"Darkshadow", &F::Darkshadow, {274, 62, 65, 65}, false},
    {"DLight", &F::DLight, {274, 62, 61, 61}, false},
    {"Shadow", &F::Shadow, {278, 66, 57, 57}, false},
    {"Highlight", &F::Highlight, {278, 66, 53, 53}, false},
    {"Face", &F::Face, {281, 69, 50, 50}, false},
    {"Arrow", &F::Arrow, {290, 86, 29, 17}, false},
    {"fill5", &F::fill5, {283, 86, 12, 13}, false},
    {"fill3", &F::fill3, {285, 82, 14, 13}, false},
    {"fill1", &F::fill1, {289, 78, 14, 13}, false},
    {"fill2", &F::fill2, {306, 78, 14, 13}, false},
    {"fill4", &F::fill4, {310, 82, 14, 13}, false},
    {"fill6", &F::fill6, {314, 86, 12, 13}, false},
    {"Darkshadow2", &F::Darkshadow2, {274, 163, 65, 37}, false},
    {"DLight2", &F::DLight2, {274, 163, 61, 37}, false},
    {"Shadow2", &F::Shadow2, {278, 167, 57, 33}, false},
    {"Highlight2", &F::Highlight2, {278, 167, 53, 33}, false},
    {"Face2", &F::Face2, {281, 170, 50, 30}, false},
}};

// Face first, then the other six in role order; Background has no swatch.
const std::array<TColorRole, 7> swatchCreationOrder = {
    R::Face, R::Arrow, R::Scrollbar, R::DLight, R::Highlight, R::Darkshadow, R::Shadow,
};

// Each bevel is one pixel larger on every side than its row of buttons: Bevel2 spans 5 to 390
// around buttons from 6 to 389, 6 to 31 high.
const std::array<BevelDesign, 3> bevelDesigns = {{
    {"Bevel4", &F::Bevel4, {5, 230, 385, 27}},
    {"Bevel2", &F::Bevel2, {5, 5, 385, 27}},
    {"Bevel1", &F::Bevel1, {5, 385, 385, 27}},
}};

// Buttons in a row touch: BitBtn1 ends at 134, where BitBtn2 begins. The picture name becomes
// ":/pictures/<name>.png" in the constructor.
const std::array<ButtonDesign, 6> buttonDesigns = {{
    {"BitBtn20", &F::BitBtn20, {6, 231, 192, 25}, "HTML-Code erzeugen",
     "Erzeugen Sie den HTML-Code zum aktuellen Farbschema", "code", &F::BitBtn20Click},
    {"BitBtn1", &F::BitBtn1, {6, 6, 128, 25}, "Neues Schema", "Erstellen Sie ein neues Farbschema", "new",
     &F::BitBtn1Click},
    {"BitBtn2", &F::BitBtn2, {134, 6, 127, 25}, "Schema Laden", "Laden Sie ein vorhandenes Farbschema", "open",
     &F::BitBtn2Click},
    {"BitBtn3", &F::BitBtn3, {261, 6, 128, 25}, "Schema Speichern", "Speichern Sie das aktuelle Farbschema",
     "save", &F::BitBtn3Click},
    {"BitBtn4", &F::BitBtn4, {198, 231, 191, 25}, "HTML-Seite speichern",
     "Speichern Sie den HTML-Code als HTML-Seite", "page", &F::BitBtn4Click},
    {"BitBtn5", &F::BitBtn5, {6, 386, 383, 25}, "Vorlind MyKolbrin      Copyright \u00A9 2026 Vorlind",
     "Jetzt das Vorlind besuchen und viele weitere tolle Dinge f\u00FCr Webmaster finden", "web",
     &F::BitBtn5Click},
}};

// Differs from creation order; each name must match an object name given in the constructor.
const std::array<const char *, 7> tabOrder = {
    "BitBtn1", "BitBtn2", "BitBtn3", "BitBtn20", "BitBtn4", "Codefenster", "BitBtn5",
};

const char swatchHint[] = "W\u00E4hlen Sie den gew\u00FCnschten Farbwert";
// Lies between the generate-code bevel, ending at 257, and the web-site bevel, starting at 385.
const QRect codeWindowBounds(5, 265, 385, 110);

void designFileDialogs(TForm1 &form)
{
    // The open dialog and the scheme save dialog share this filter.
    const QString schemeFilter = QStringLiteral("Kolbrin Farbwerte (*.kwm)");

    form.SaveDialog1.kind = TFileDialog::Kind::Save;
    form.SaveDialog1.filters = {QStringLiteral("HTML-Dokumente (*.html)"), QStringLiteral("Alle Dateien (*.*)")};
    form.SaveDialog1.fileName = QStringLiteral("seite");
    form.SaveDialog1.defaultExt = QStringLiteral("html");
    form.SaveDialog1.overwritePrompt = true;

    // The open dialog gets only its filter here; its folder comes from FormCreate().
    form.OpenDialog1.kind = TFileDialog::Kind::Open;
    form.OpenDialog1.filters = {schemeFilter};

    form.SaveDialog2.kind = TFileDialog::Kind::Save;
    form.SaveDialog2.filters = {schemeFilter};
    form.SaveDialog2.fileName = QStringLiteral("neu.kwm");
    form.SaveDialog2.defaultExt = QStringLiteral("kwm");
    form.SaveDialog2.overwritePrompt = true;
    // Only the scheme save dialog sets this.
    form.SaveDialog2.pathMustExist = true;
}
