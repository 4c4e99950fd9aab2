#include "tform1.h"

#include "errordisplay.h"
#include "kolbrinerrors.h"
#include "preview.h"
#include "qtcolor.h"
#include "tbevel.h"
#include "tbitbtn.h"
#include "tjvshape.h"
#include "tlabel.h"
#include "tmemo.h"

#include <QCoreApplication>
#include <QPainter>

static void initResources()
{
    Q_INIT_RESOURCE(kolbrin);
}

namespace {

// One row of swatches and labels per scrollbar role, top to bottom.
struct SwatchRow {
    const char *label;
    const char *caption;
    int top;
};

constexpr SwatchRow swatchRows[7] = {
    {"Label15", "Arrow", 45},     {"Label16", "Track", 70},      {"Label17", "3DLight", 95},
    {"Label18", "Highlight", 120}, {"Label19", "Darkshadow", 145}, {"Label20", "Shadow", 170},
    {"Label21", "Face", 195},
};

// Swatches in creation order.
struct SwatchDesign {
    const char *name;
    TJvShape *TForm1::*member;
    TColorRole role;
};

constexpr SwatchDesign swatchDesigns[7] = {
    {"FaceS", &TForm1::FaceS, TColorRole::Face},
    {"ArrowS", &TForm1::ArrowS, TColorRole::Arrow},
    {"ScrollbarS", &TForm1::ScrollbarS, TColorRole::Scrollbar},
    {"DLightS", &TForm1::DLightS, TColorRole::DLight},
    {"HighlightS", &TForm1::HighlightS, TColorRole::Highlight},
    {"DarkshadowS", &TForm1::DarkshadowS, TColorRole::Darkshadow},
    {"ShadowS", &TForm1::ShadowS, TColorRole::Shadow},
};

const char webSiteCaption[] = "Vorlind MyKolbrin      Copyright \u00A9 2026 Vorlind";

} // namespace

TForm1::TForm1(DialogHost &dialogs, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_dialogs(dialogs)
{
    initResources();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Vorlind MyKolbrin"));
    setFixedSize(395, 420);
    move(238, 105);
    setAttribute(Qt::WA_OpaquePaintEvent);

    // Shapes, labels and bevels stack in creation order; the buttons and the
    // code window come last and lie above them all.
    createPreview(*this);

    for (const SwatchRow &row : swatchRows) {
        auto *label = new TLabel(this, 90, row.top + 3, 13, QString::fromUtf8(row.caption));
        label->setObjectName(QLatin1String(row.label));
        if (row.top == 45)
            Label15 = label;
    }

    const QString swatchHint = QStringLiteral("W\u00E4hlen Sie den gew\u00FCnschten Farbwert");
    for (const SwatchDesign &design : swatchDesigns) {
        const int top = 45 + 25 * int(design.role);
        auto *swatch = new TJvShape(this, QRect(97, top, 35, 21), DefaultScheme[design.role], TJvShape::Pen::Black);
        swatch->setObjectName(QLatin1String(design.name));
        swatch->setToolTip(swatchHint);
        swatch->setCursor(Qt::PointingHandCursor);
        this->*design.member = swatch;
        const Handler handler = pickHandlerOf(design.role);
        connect(swatch, &TJvShape::clicked, this, [this, handler] { runCommand(handler); });
    }

    Bevel4 = new TBevel(this, QRect(5, 230, 385, 27));
    Bevel4->setObjectName(QStringLiteral("Bevel4"));
    Bevel2 = new TBevel(this, QRect(5, 5, 385, 27));
    Bevel2->setObjectName(QStringLiteral("Bevel2"));
    Bevel1 = new TBevel(this, QRect(5, 385, 385, 27));
    Bevel1->setObjectName(QStringLiteral("Bevel1"));

    Codefenster = new TMemo(this);
    Codefenster->setObjectName(QStringLiteral("Codefenster"));
    Codefenster->setGeometry(5, 265, 385, 110);

    auto button = [this](TBitBtn *TForm1::*member, const char *name, const QRect &bounds, const char *caption,
                         const char *hint, const char *picture, Handler handler) {
        auto *btn = new TBitBtn(this, bounds, QString::fromUtf8(caption), QString::fromUtf8(hint),
                                QLatin1String(":/pictures/") + QLatin1String(picture) + QLatin1String(".png"));
        btn->setObjectName(QLatin1String(name));
        this->*member = btn;
        connect(btn, &QPushButton::clicked, this, [this, handler] { runCommand(handler); });
    };
    button(&TForm1::BitBtn20, "BitBtn20", {6, 231, 192, 25}, "HTML-Code erzeugen",
           "Erzeugen Sie den HTML-Code zum aktuellen Farbschema", "code", &TForm1::BitBtn20Click);
    button(&TForm1::BitBtn1, "BitBtn1", {6, 6, 128, 25}, "Neues Schema", "Erstellen Sie ein neues Farbschema", "new",
           &TForm1::BitBtn1Click);
    button(&TForm1::BitBtn2, "BitBtn2", {134, 6, 127, 25}, "Schema Laden", "Laden Sie ein vorhandenes Farbschema",
           "open", &TForm1::BitBtn2Click);
    button(&TForm1::BitBtn3, "BitBtn3", {261, 6, 128, 25}, "Schema Speichern",
           "Speichern Sie das aktuelle Farbschema", "save", &TForm1::BitBtn3Click);
    button(&TForm1::BitBtn4, "BitBtn4", {198, 231, 191, 25}, "HTML-Seite speichern",
           "Speichern Sie den HTML-Code als HTML-Seite", "page", &TForm1::BitBtn4Click);
    button(&TForm1::BitBtn5, "BitBtn5", {6, 386, 383, 25}, webSiteCaption,
           "Jetzt das Vorlind besuchen und viele weitere tolle Dinge f\u00FCr Webmaster finden", "web",
           &TForm1::BitBtn5Click);

    setTabOrder(BitBtn1, BitBtn2);
    setTabOrder(BitBtn2, BitBtn3);
    setTabOrder(BitBtn3, BitBtn20);
    setTabOrder(BitBtn20, BitBtn4);
    setTabOrder(BitBtn4, Codefenster);
    setTabOrder(Codefenster, BitBtn5);
    BitBtn1->setFocus(Qt::OtherFocusReason);

    // Dialog design settings; the commands run them.
    SaveDialog1.kind = TFileDialog::Kind::Save;
    SaveDialog1.filters = {QStringLiteral("HTML-Dokumente (*.html)"), QStringLiteral("Alle Dateien (*.*)")};
    SaveDialog1.fileName = QStringLiteral("seite");
    SaveDialog1.defaultExt = QStringLiteral("html");
    SaveDialog1.overwritePrompt = true;

    OpenDialog1.kind = TFileDialog::Kind::Open;
    OpenDialog1.filters = {QStringLiteral("Kolbrin Farbwerte (*.kwm)")};

    SaveDialog2.kind = TFileDialog::Kind::Save;
    SaveDialog2.filters = {QStringLiteral("Kolbrin Farbwerte (*.kwm)")};
    SaveDialog2.fileName = QStringLiteral("neu.kwm");
    SaveDialog2.defaultExt = QStringLiteral("kwm");
    SaveDialog2.overwritePrompt = true;
    SaveDialog2.pathMustExist = true;

    runCommand(&TForm1::FormCreate);
}

TForm1::~TForm1() = default;

void TForm1::FormCreate()
{
    // The program's folder with its trailing separator.
    QString folder = QCoreApplication::applicationDirPath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    OpenDialog1.initialDir = folder;
    SaveDialog2.initialDir = folder;
}

void TForm1::runCommand(Handler handler)
{
    // Qt lets no exception cross its event loop, so every command ends here.
    try {
        (this->*handler)();
    } catch (const KolbrinError &error) {
        m_dialogs.showError(completeErrorMessage(error.message()));
    } catch (const std::exception &error) {
        m_dialogs.showError(completeErrorMessage(QString::fromUtf8(error.what())));
    }
}

void TForm1::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), resolvedColor(clBtnFace));
}
