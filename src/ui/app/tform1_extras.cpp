// The extras where the design leaves room: one context menu on the window's
// surface and below the code window's edit menu. Nothing of it is made
// before it is first opened.

#include "tform1.h"

#include "demopage.h"
#include "derive.h"
#include "exportsave.h"
#include "kolbrinerrors.h"
#include "modernpage.h"
#include "pagereading.h"
#include "safesave.h"
#include "schemecheck.h"
#include "studiolauncher.h"
#include "stylerules.h"
#include "swatchicon.h"
#include "tform1_design.h"
#include "tmemo.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QUrl>

QMenu *TForm1::extrasMenu()
{
    if (!m_extrasMenu) {
        m_extrasMenu = new QMenu(this);
        addExtras(m_extrasMenu);
    }
    return m_extrasMenu;
}

void TForm1::addExtras(QMenu *menu)
{
    if (m_extras.isEmpty()) {
        // Every role in the order of the colour area, then the background,
        // each with its colour as it is when the menu opens: the window
        // itself shows no value anywhere.
        auto *pick = new QMenu(QStringLiteral("&Farbe w\u00E4hlen"), this);
        QList<QAction *> roles;
        for (const RoleDesign &design : roleDesigns) {
            roles << pick->addAction(captionOf(design), this,
                                     [this, handler = design.pick] { runCommand(handler); });
        }
        const auto showColors = [this, pick, roles] {
            for (int i = 0; i < roles.size(); ++i) {
                const RoleDesign &design = roleDesigns[std::size_t(i)];
                const TColor color = m_scheme.color(design.role);
                roles[i]->setText(captionOf(design) + u'\t' + ColorToHtml(color));
                roles[i]->setIcon(swatchIcon(color, 12, pick->devicePixelRatioF()));
            }
        };
        showColors();
        connect(pick, &QMenu::aboutToShow, this, showColors);
        m_extras << pick->menuAction();

        // The letters differ from each other and from those of Qt's German
        // edit menu above them in the code window (R, h, A, K, \u00FC).
        auto command = [this](const QString &text, Handler handler) {
            auto *action = new QAction(text, this);
            connect(action, &QAction::triggered, this, [this, handler] { runCommand(handler); });
            m_extras << action;
        };
        command(QStringLiteral("Code f\u00FCr heutige Browser &erzeugen"), &TForm1::generateModernCode);
        command(QStringLiteral("Im &Browser ansehen"), &TForm1::showInBrowser);
        command(QStringLiteral("Auf ei&gener Seite ansehen\u2026"), &TForm1::showOnOwnPage);
        command(QStringLiteral("Kontrast &pr\u00FCfen"), &TForm1::checkContrast);
        command(QStringLiteral("Heutige Browser ei&nstellen\u2026"), &TForm1::setModernOptions);
        command(QStringLiteral("&CSS kopieren"), &TForm1::copyStyleRules);
        command(QStringLiteral("E&xportieren\u2026"), &TForm1::exportRules);
        command(QStringLiteral("&Schema aus einer Farbe\u2026"), &TForm1::deriveFromColor);
        command(QStringLiteral("Aus &Webseite \u00FCbernehmen\u2026"), &TForm1::importFromPage);
        command(QStringLiteral("A&lte Seite modernisieren\u2026"), &TForm1::modernizeOldPage);
        command(QStringLiteral("In &MyKolbrin Studio \u00F6ffnen"), &TForm1::openInStudio);
    }
    menu->addActions(m_extras);
}

void TForm1::contextMenuEvent(QContextMenuEvent *event)
{
    // Right clicks on shapes, labels and bevels and the menu keys on a button
    // all end here: none of them has a menu of its own. A keyboard event
    // carries the middle of the control that had the focus.
    extrasMenu()->popup(event->globalPos());
    event->accept();
}

// Shift+F10 and the menu key open the menu of whichever control has the
// focus, as a right click would; Qt leaves both keys to the platform.
void TForm1::openMenuOfFocus()
{
    QWidget *target = focusWidget() ? focusWidget() : this;
    const QPoint at = target->rect().center();
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at));
    QCoreApplication::sendEvent(target, &menu);
}

// As "HTML-Code erzeugen", but the page that today's browsers follow.
void TForm1::generateModernCode()
{
    Codefenster->setText(BuildModernPage(m_scheme.document()));
}

// The window keeps no scheme file of its own: the forms that take a name
// from it get the default one.
void TForm1::exportRules()
{
    if (m_exportDialog.filters.isEmpty())
        prepareExportDialog(m_exportDialog);
    exportWithDialog(m_dialogs, m_exportDialog, m_scheme.document(), {});
}

// The page changes, not the scheme on the screen.
void TForm1::modernizeOldPage()
{
    modernizeOldPageFile(m_dialogs, m_oldPageDialogs);
}

void TForm1::openInStudio()
{
    ::openInStudio(m_scheme.document());
}

void TForm1::showInBrowser()
{
    m_browserPreview.show(m_scheme.document(), m_dialogs);
}

// The rules in a copy of a page of the author's own site, among its styles.
void TForm1::showOnOwnPage()
{
    if (!m_dialogs.runFileDialog(m_ownPageDialog))
        return;
    m_browserPreview.showOwnPage(m_ownPageDialog.fileName, m_scheme.document(), m_dialogs);
}

void TForm1::checkContrast()
{
    // The lines of kolbrin-cli check, one each.
    const SchemeCheck check = checkScheme(m_scheme.document());
    m_dialogs.messageBox(check.lines.join(u'\n'), QStringLiteral("Kontrast"), MessageButtons::Ok,
                         check.passed ? MessageIcon::Information : MessageIcon::Error);
}

// Only the options change; the colours stay the window's own.
void TForm1::setModernOptions()
{
    // Starts where Load scheme starts, with its filters and presets, but
    // remembers a name of its own.
    if (m_darkSchemeDialog.filters.isEmpty()) {
        m_darkSchemeDialog = OpenDialog1;
        m_darkSchemeDialog.fileName.clear();
        offerPresets(m_darkSchemeDialog);
    }
    TModernOptionsDialog dialog{m_scheme.document(), &ColorDialog1, &m_darkSchemeDialog};
    if (!m_dialogs.runModernOptionsDialog(dialog))
        return;
    m_scheme.setOptions(dialog.document.options);
}

// The rules alone, as the generators' copy button gives them and as
// kolbrin-cli modern --css writes them.
void TForm1::copyStyleRules()
{
    QGuiApplication::clipboard()->setText(modernStyleRules(m_scheme.document()));
}

// Both new sources of a scheme apply it as Load scheme applies a file:
// StoredScheme first, then the window; the code window keeps its text.

// The derived scheme brings no options, as a file without them.
void TForm1::deriveFromColor()
{
    ColorDialog1.color = m_scheme.color(TColorRole::Face);
    if (!m_dialogs.runColorDialog(ColorDialog1))
        return;
    applyScheme(SchemeDocument{deriveScheme(ColorDialog1.color), {}});
}

// A page from which no colour can be read is an error and changes nothing.
// What stayed at its default, and why, is told after the window shows the
// rest, as kolbrin-cli import tells it on standard error.
void TForm1::importFromPage()
{
    if (!m_dialogs.runFileDialog(m_pageDialog))
        return;

    readSchemeFromPage(m_dialogs, m_pageDialog.fileName,
                       [this](const SchemeDocument &document) { applyScheme(document); });
}
