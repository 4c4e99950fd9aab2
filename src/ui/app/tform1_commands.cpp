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
#include "tmemo.h"

#include <QUrl>

// The one colour dialog serves every role. It starts from the role's colour
// as the swatch shows it (Shape2 for the background), also when the click
// came from a preview shape; on OK the role takes the chosen colour and its
// swatch and preview shapes follow.
void TForm1::pickColor(TColorRole role)
{
    ColorDialog1.color = m_scheme.color(role);
    if (!m_dialogs.runColorDialog(ColorDialog1))
        return;
    m_scheme.setColor(role, ColorDialog1.color);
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

    applyScheme(SchemeDocument{DefaultScheme, {}});
}

void TForm1::offerPresets(TFileDialog &dialog)
{
    if (dialog.placesLabel.isEmpty()) {
        dialog.placesFolder = presetFolder();
        dialog.placesLabel = QStringLiteral("Vorlagen");
    }
}

// Load scheme. A cancelled dialog changes nothing: re-applying the scheme of an
// earlier load would silently throw away the picks made since. A file that is
// gone by now, unreadable or no regular file is an error and changes nothing
// either; only keys missing from a real scheme file read as black.
void TForm1::BitBtn2Click()
{
    offerPresets(OpenDialog1);
    if (!m_dialogs.runFileDialog(OpenDialog1))
        return;

    requireUnambiguousFileName(OpenDialog1.fileName);
    // Values the file cannot give read as the scheme file's reading rules
    // say; the window names none of them.
    applyScheme(LoadSchemeDocument(OpenDialog1.fileName).document);
}

// Save scheme: the scheme on the screen with its options, not StoredScheme,
// which may be older. Default options add nothing to the file.
void TForm1::BitBtn3Click()
{
    if (!m_dialogs.runFileDialog(SaveDialog2))
        return;

    requireUnambiguousFileName(SaveDialog2.fileName);
    WriteSchemeDocument(SaveDialog2.fileName, m_scheme.document());
}

// Generate code: the page text from the seven colours on the screen replaces
// everything the code window held, the user's own typing included.
void TForm1::BitBtn20Click()
{
    const TColorScheme &s = m_scheme.colors();
    Codefenster->setText(BuildHtmlCode(s.Arrow, s.Scrollbar, s.DLight, s.Highlight, s.Darkshadow, s.Shadow, s.Face));
}

// Save page. Only a window without a single character counts as empty; blanks
// or a lone line break are saved like any other text. The classic page is
// written in Windows-1252 as it always was; a text that declares UTF-8, as
// the page for today's browsers does, in UTF-8, so its umlauts stay.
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
    // The code window gives its lines joined by CR LF, as the classic page
    // has them; a page for today's browsers keeps LF, as it was made.
    const QString text = Codefenster->text();
    const PageEncoding encoding = declaredPageEncoding(text);
    WritePageFile(SaveDialog1.fileName,
                  encoding == PageEncoding::Utf8 ? QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                                 : text,
                  encoding);
}

// Visit web site. The address is a build setting; the browser's answer is
// not ours to report.
void TForm1::BitBtn5Click()
{
    m_dialogs.openUrl(QUrl(QStringLiteral(KOLBRIN_WEBSITE_URL)));
}
