#pragma once

#include "colorscheme.h"
#include "browserpreview.h"
#include "dialoghost.h"
#include "pagemodernizing.h"
#include "schememodel.h"

#include <QList>
#include <QWidget>

#include <memory>

class TJvShape;
class TBitBtn;
class TBevel;
class TLabel;
class TMemo;
class QMenu;


// The one main window. Its controls and dialogs keep their design names;
// every command is a handler without arguments named after its control.
class TForm1 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm1(DialogHost &dialogs, QWidget *parent = nullptr);
    ~TForm1() override;

    // Preview shapes (bottom of the stack first) and the background.
    TJvShape *Scrollbar = nullptr;
    TJvShape *Shape2 = nullptr;
    TJvShape *Darkshadow = nullptr;
    TJvShape *Shadow = nullptr;
    TJvShape *DLight = nullptr;
    TJvShape *Highlight = nullptr;
    TJvShape *Face = nullptr;
    TJvShape *fill1 = nullptr;
    TJvShape *fill2 = nullptr;
    TJvShape *fill3 = nullptr;
    TJvShape *fill4 = nullptr;
    TJvShape *fill5 = nullptr;
    TJvShape *fill6 = nullptr;
    TJvShape *Arrow = nullptr;
    TJvShape *Darkshadow2 = nullptr;
    TJvShape *DLight2 = nullptr;
    TJvShape *Shadow2 = nullptr;
    TJvShape *Highlight2 = nullptr;
    TJvShape *Face2 = nullptr;
    TLabel *Label15 = nullptr;
    TMemo *Codefenster = nullptr;
    TBitBtn *BitBtn20 = nullptr;
    TColorDialog ColorDialog1;
    TJvShape *FaceS = nullptr;
    TJvShape *ArrowS = nullptr;
    TJvShape *ScrollbarS = nullptr;
    TJvShape *DLightS = nullptr;
    TJvShape *HighlightS = nullptr;
    TJvShape *DarkshadowS = nullptr;
    TJvShape *ShadowS = nullptr;
    TBitBtn *BitBtn1 = nullptr;
    TBitBtn *BitBtn2 = nullptr;
    TBitBtn *BitBtn3 = nullptr;
    TBitBtn *BitBtn4 = nullptr;
    TFileDialog SaveDialog1;
    TBevel *Bevel4 = nullptr;
    TBevel *Bevel2 = nullptr;
    TFileDialog OpenDialog1;
    TFileDialog SaveDialog2;
    TBevel *Bevel1 = nullptr;
    TBitBtn *BitBtn5 = nullptr;

    // A role's swatch (nullptr for Background) and its preview shapes in the
    // order a pick sets them (Shape2 alone for Background).
    TJvShape *swatchOf(TColorRole role) const;
    QList<TJvShape *> previewShapesOf(TColorRole role) const;

    // The scheme on the screen, colours and options. The shapes show it.
    SchemeModel &scheme() { return m_scheme; }
    const SchemeModel &scheme() const { return m_scheme; }

    // Runs one command to its end; an exception that ends it reaches the
    // error display and the window stays usable.
    using Handler = void (TForm1::*)();
    void runCommand(Handler handler);

    // The extras menu of the window's surface, made when it is first asked
    // for: the colour picks by keyboard, the page for today's browsers, the
    // browser preview and the contrast check. The code window shows the same
    // entries below its edit menu.
    QMenu *extrasMenu();
    void addExtras(QMenu *menu);

    // The extras' commands.
    void generateModernCode();
    void showInBrowser();
    void showOnOwnPage();
    void checkContrast();
    void setModernOptions();
    void copyStyleRules();
    void exportRules();
    void deriveFromColor();
    void importFromPage();
    void modernizeOldPage();
    void openInStudio();
    // Shift+F10 and the menu key: the menu of the control with the focus.
    void openMenuOfFocus();

public slots:
    void Farbwechsel();
    void BitBtn20Click();
    void FaceSClick();
    void ArrowSClick();
    void ScrollbarSClick();
    void DLightSClick();
    void HighlightSClick();
    void DarkshadowSClick();
    void ShadowSClick();
    void Shape2Click();
    void BitBtn4Click();
    void BitBtn2Click();
    void BitBtn1Click();
    void BitBtn3Click();
    void FormCreate();
    void BitBtn5Click();

protected:
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // A design rectangle in this window's pixels: the same unless the font's
    // lines are not 13 pixels high.
    QRect scaled(const QRect &design) const;
    void bindClick(TJvShape *shape, Handler handler);
    void pickColor(TColorRole role);
    // Puts the model's colours on every swatch and preview shape.
    void showScheme();
    // How New scheme, Load scheme and the new sources of a scheme apply it:
    // StoredScheme first, then the screen, colours and options in one step.
    void applyScheme(const SchemeDocument &document);
    // The presets' folder in the dialog's side bar, looked up on first use:
    // only the dialogs that open a scheme need it.
    void offerPresets(TFileDialog &dialog);

    DialogHost &m_dialogs;
    SchemeModel m_scheme;
    // The file dialog for a dark variant's scheme: the settings of
    // OpenDialog1, but a name of its own, so that Load scheme keeps its own.
    TFileDialog m_darkSchemeDialog;
    // For "Aus Webseite übernehmen": pages, not schemes, and a folder of
    // their own.
    TFileDialog m_pageDialog;
    // For "Exportieren…": one filter per form.
    TFileDialog m_exportDialog;
    OldPageDialogs m_oldPageDialogs;
    // "Auf eigener Seite ansehen": a page of the author's site.
    TFileDialog m_ownPageDialog;
    qreal m_scale = 1.0;
    QMenu *m_extrasMenu = nullptr;
    QList<QAction *> m_extras;
    // The folder of "Im Browser ansehen", made on its first use and removed
    // with the window.
    BrowserPreview m_browserPreview;
};
