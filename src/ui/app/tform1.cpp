/*
 * Builds the main window from the design tables and sends every command through one exception
 * barrier. The constructor fixes the window's scale from the design font. It then creates the
 * preview shapes, labels, swatches, bevels, code window and buttons in that order, stores each in
 * its member through the table's pointer-to-member, and connects shapes and buttons to
 * runCommand() with their handler. After that it sets the tab chain and first focus, the menu-key
 * shortcuts and the link from SchemeModel::changed to showScheme(). Last come the dialog settings
 * and FormCreate().
 */
#include "tform1.h"

#include "designfont.h"
#include "errordisplay.h"
#include "kolbrinerrors.h"
#include "qtcolor.h"
#include "startfolder.h"
#include "tbevel.h"
#include "tbitbtn.h"
#include "tform1_design.h"
#include "tjvshape.h"
#include "tlabel.h"
#include "tmemo.h"

#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QShortcut>
#include <QStandardPaths>

TForm1::TForm1(DialogHost &dialogs, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_dialogs(dialogs)
{
    // The pictures live in this static library; its resources are
    // registered by hand. Outside any namespace, as Qt requires.
    Q_INIT_RESOURCE(kolbrin);
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Vorlind MyKolbrin"));
    // A platform theme (qt6ct, GTK, KDE) may replace the application font
    // once the event loop runs; the fixed layout needs the design's.
    setFont(screenDesignFont());
    // Must be set before the first scaled() call below, as every control rectangle passes through
    // it; it depends on the font set just above.
    m_scale = designScale(font());
    setFixedSize(scaled(QRect(0, 0, 395, 420)).size());
    move(238, 105);
    // paintEvent() fills every pixel, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // "Aus Webseite übernehmen" opens pages, not schemes.
    m_pageDialog.filters = {QStringLiteral("Webseiten (*.html *.htm *.css)"), QStringLiteral("Alle Dateien (*.*)")};
    m_ownPageDialog.filters = {QStringLiteral("HTML-Seiten (*.html *.htm *.xhtml)"),
                               QStringLiteral("Alle Dateien (*.*)")};

    // Shapes, labels and bevels stack in creation order; the buttons and the
    // code window come last and lie above them all.
    for (const PreviewShapeDesign &design : previewStack) {
        // Every shape starts with colour 0; the role loop below gives each its colour, and only
        // framed rows, Shape2 in the table, get a black pen.
        auto *shape = new TJvShape(this, scaled(design.bounds), 0,
                                   design.framed ? TJvShape::Pen::Black : TJvShape::Pen::Clear);
        shape->setObjectName(QLatin1String(design.name));
        // Fills the header's field named by the row, so no field has to be named here.
        this->*design.member = shape;
    }
    for (const RoleDesign &design : roleDesigns) {
        const QString hint = QString::fromUtf8(design.previewHint);
        // Face gets eight shapes and Background only Shape2; each shape of a role gets the same
        // colour, hint and pick handler, so clicking a preview opens the same dialog as the
        // swatch.
        for (TJvShape *shape : previewShapesOf(design.role)) {
            shape->setBrushColor(m_scheme.color(design.role));
            shape->setToolTip(hint);
            shape->setAccessibleName(captionOf(design));
            shape->setAccessibleDescription(hint);
            bindClick(shape, design.pick);
        }
    }

    for (const RoleDesign &design : roleDesigns) {
        // Only the Background row has an empty label name, so it alone gets no label.
        if (!*design.label.name)
            continue;
        // Width 0 because TLabel takes only left, top and height; every label starts at design x
        // 90.
        const QRect bounds = scaled(QRect(90, design.label.top, 0, 13));
        auto *label = new TLabel(this, bounds.left(), bounds.top(), bounds.height(),
                                 QString::fromUtf8(design.label.caption));
        label->setObjectName(QLatin1String(design.label.name));
        // Only Label15 has a member; the other labels exist only as named children.
        if (design.label.member)
            this->*design.label.member = label;
    }

    // Creation order sets the swatches' stacking among siblings; Background has no swatch and is
    // not in the list.
    for (const TColorRole role : swatchCreationOrder) {
        const RoleDesign::Swatch &design = roleDesign(role).swatch;
        auto *swatch = new TJvShape(this, scaled(QRect(97, design.top, 35, 21)), m_scheme.color(role),
                                     TJvShape::Pen::Black);
        swatch->setObjectName(QLatin1String(design.name));
        swatch->setToolTip(QString::fromUtf8(swatchHint));
        swatch->setCursor(Qt::PointingHandCursor);
        swatch->setAccessibleName(captionOf(roleDesign(role)));
        swatch->setAccessibleDescription(swatch->toolTip());
        this->*design.member = swatch;
        bindClick(swatch, roleDesign(role).pick);
    }

    for (const BevelDesign &design : bevelDesigns) {
        this->*design.member = new TBevel(this, scaled(design.bounds));
        (this->*design.member)->setObjectName(QLatin1String(design.name));
    }

    Codefenster = new TMemo(this);
    Codefenster->setObjectName(QStringLiteral("Codefenster"));
    Codefenster->setGeometry(scaled(codeWindowBounds));
    // The code window's context menu gets the same extras entries as the window's own menu.
    Codefenster->addExtras = [this](QMenu *menu) { addExtras(menu); };

    for (const ButtonDesign &design : buttonDesigns) {
        auto *button = new TBitBtn(this, scaled(design.bounds), QString::fromUtf8(design.caption),
                                   QString::fromUtf8(design.hint),
                                   QLatin1String(":/pictures/") + QLatin1String(design.picture)
                                       + QLatin1String(".png"));
        button->setObjectName(QLatin1String(design.name));
        // The icon grows with the font, e.g. at scale 1.5 from 16 to 24 pixels.
        button->setIconSize(scaled(QRect(0, 0, 16, 16)).size());
        this->*design.member = button;
        connect(button, &QPushButton::clicked, this, [this, handler = design.click] { runCommand(handler); });
    }

    QWidget *previous = nullptr;
    // The first name in tabOrder, BitBtn1, receives the first focus; each later one is chained
    // after its predecessor. The names must match the object names set above on direct children.
    for (const char *name : tabOrder) {
        QWidget *control = findChild<QWidget *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
        if (previous)
            setTabOrder(previous, control);
        else
            control->setFocus(Qt::OtherFocusReason);
        previous = control;
    }

    for (const QKeySequence &keys : {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)}) {
        auto *menuKey = new QShortcut(keys, this);
        connect(menuKey, &QShortcut::activated, this, &TForm1::openMenuOfFocus);
    }

    // Connected before FormCreate() and any command, so every later colour change reaches the
    // swatches and shapes.
    connect(&m_scheme, &SchemeModel::changed, this, &TForm1::showScheme);

    designFileDialogs(*this);
    // Run through runCommand() so that an error while choosing folders shows in a dialog instead
    // of leaving the constructor.
    runCommand(&TForm1::FormCreate);
}

QRect TForm1::scaled(const QRect &design) const
{
    // At exactly 1.0 the rectangle is returned untouched, with no rounding.
    if (m_scale == 1.0)
        return design;
    // Both edges are scaled, so controls that touch in the design still touch.
    const int left = qRound(design.left() * m_scale);
    const int top = qRound(design.top() * m_scale);
    return QRect(left, top, qRound((design.left() + design.width()) * m_scale) - left,
                 qRound((design.top() + design.height()) * m_scale) - top);
}

void TForm1::bindClick(TJvShape *shape, Handler handler)
{
    connect(shape, &TJvShape::clicked, this, [this, handler] { runCommand(handler); });
}

TForm1::~TForm1() = default;

void TForm1::FormCreate()
{
    // One folder serves as the starting folder of the scheme open and save dialogs and as the
    // fallback of both save dialogs; SaveDialog1 gets no starting folder here.
    const QString folder = schemeStartFolder(
        QCoreApplication::applicationDirPath(),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QDir::homePath());
    OpenDialog1.initialDir = folder;
    SaveDialog2.initialDir = folder;
    SaveDialog1.writableFallbackDir = folder;
    SaveDialog2.writableFallbackDir = folder;
}

void TForm1::runCommand(Handler handler)
{
    // Qt lets no exception cross its event loop, so every command ends here.
    try {
        (this->*handler)();
    } catch (const KolbrinError &error) {
        m_dialogs.showError(completeErrorMessage(error.message()));
    } catch (const std::bad_alloc &) {
        // bad_alloc is caught before std::exception, from which it derives, so memory exhaustion
        // shows this German text instead of its what() text.
        m_dialogs.showError(completeErrorMessage(QStringLiteral("Für diesen Befehl reicht der Arbeitsspeicher nicht")));
    } catch (const std::exception &error) {
        // Any other std::exception shows its what() text, read as UTF-8.
        m_dialogs.showError(completeErrorMessage(QString::fromUtf8(error.what())));
    }
}

void TForm1::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Covers the whole window in the button face colour, as WA_OpaquePaintEvent requires.
    painter.fillRect(rect(), resolvedColor(clBtnFace));
}
