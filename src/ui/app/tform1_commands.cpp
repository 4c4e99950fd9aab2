// The window's commands: the eight colour picks, the scheme and page commands
// and the web-site button. Errors of the file services are not caught here;
// runCommand() shows them and the window stays usable.

#include "tform1.h"

#include "colorscheme.h"
#include "filename.h"
#include "htmlcode.h"
#include "pagefile.h"
#include "presetfolder.h"
#include "schemefile.h"
#include "tjvshape.h"
#include "tmemo.h"

#include <QUrl>

// The one colour dialog serves every role. It starts from the role's swatch
// (Shape2 for the background), also when the click came from a preview shape,
// and on OK the swatch is set first, then the preview shapes in their order.
void TForm1::pickColor(TColorRole role)
{
    TJvShape *swatch = swatchOf(role);
    ColorDialog1.color = (swatch ? swatch : Shape2)->brushColor();
    if (!m_dialogs.runColorDialog(ColorDialog1))
        return;

    const TColor chosen = ColorDialog1.color;
    if (swatch)
        swatch->setBrushColor(chosen);
    for (TJvShape *shape : previewShapesOf(role))
        shape->setBrushColor(chosen);
}

void TForm1::ArrowSClick() { pickColor(TColorRole::Arrow); }
void TForm1::ScrollbarSClick() { pickColor(TColorRole::Scrollbar); }
void TForm1::DLightSClick() { pickColor(TColorRole::DLight); }
void TForm1::HighlightSClick() { pickColor(TColorRole::Highlight); }
void TForm1::DarkshadowSClick() { pickColor(TColorRole::Darkshadow); }
void TForm1::ShadowSClick() { pickColor(TColorRole::Shadow); }
void TForm1::FaceSClick() { pickColor(TColorRole::Face); }
void TForm1::Shape2Click() { pickColor(TColorRole::Background); }

// New scheme. Only an explicit "Ja" discards the scheme on the screen.
void TForm1::BitBtn1Click()
{
    const MessageAnswer answer = m_dialogs.messageBox(
        QStringLiteral("Wollen Sie das aktuelle Schema verwerfen?"),
        QStringLiteral("Altes Schema verwerfen"), MessageButtons::YesNo, MessageIcon::Question);
    if (answer != MessageAnswer::Yes)
        return;

    StoredScheme = DefaultScheme;
    Farbwechsel();
}

// Load scheme. A cancelled dialog changes nothing: re-applying the scheme of an
// earlier load would silently throw away the picks made since. A file that is
// gone by now, unreadable or no regular file is an error and changes nothing
// either; only keys missing from a real scheme file read as black.
void TForm1::BitBtn2Click()
{
    // Looked up here rather than at start: only this dialog needs it.
    if (OpenDialog1.placesLabel.isEmpty()) {
        OpenDialog1.placesFolder = presetFolder();
        OpenDialog1.placesLabel = QStringLiteral("Vorlagen");
    }
    if (!m_dialogs.runFileDialog(OpenDialog1))
        return;

    requireUnambiguousFileName(OpenDialog1.fileName);
    StoredScheme = LoadSchemeFile(OpenDialog1.fileName);
    Farbwechsel();
}

// Save scheme: the colours on the screen, read from the first preview shape
// of each role, not StoredScheme, which may be older.
void TForm1::BitBtn3Click()
{
    if (!m_dialogs.runFileDialog(SaveDialog2))
        return;

    requireUnambiguousFileName(SaveDialog2.fileName);
    TColorScheme scheme;
    for (const TColorRole role : allColorRoles)
        scheme[role] = previewShapesOf(role).constFirst()->brushColor();
    WriteSchemeFile(SaveDialog2.fileName, scheme);
}

// Generate code: the page text from the seven swatches replaces everything the
// code window held, the user's own typing included.
void TForm1::BitBtn20Click()
{
    Codefenster->setText(BuildHtmlCode(ArrowS->brushColor(), ScrollbarS->brushColor(),
                                       DLightS->brushColor(), HighlightS->brushColor(),
                                       DarkshadowS->brushColor(), ShadowS->brushColor(),
                                       FaceS->brushColor()));
}

// Save page. Only a window without a single character counts as empty; blanks
// or a lone line break are saved like any other text.
void TForm1::BitBtn4Click()
{
    if (Codefenster->text().isEmpty()) {
        m_dialogs.messageBox(QStringLiteral("Es ist noch kein Quelltext zur Speicherung vorhanden"),
                             QStringLiteral("Kein Code vorhanden"), MessageButtons::Ok,
                             MessageIcon::Error);
        return;
    }
    if (!m_dialogs.runFileDialog(SaveDialog1))
        return;

    requireUnambiguousFileName(SaveDialog1.fileName);
    WritePageFile(SaveDialog1.fileName, Codefenster->text());
}

// Visit web site. The address is a build setting; the browser's answer is
// not ours to report.
void TForm1::BitBtn5Click()
{
    m_dialogs.openUrl(QUrl(QStringLiteral(KOLBRIN_WEBSITE_URL)));
}
