// The extras where the design leaves room: one context menu on the window's
// surface and below the code window's edit menu. Nothing of it is made
// before it is first opened.

#include "tform1.h"

#include "contrast.h"
#include "demopage.h"
#include "kolbrinerrors.h"
#include "modernpage.h"
#include "tform1_design.h"
#include "tjvshape.h"
#include "tmemo.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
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
        // Every role in the order of the colour area, then the background.
        auto *pick = new QMenu(QStringLiteral("&Farbe w\u00E4hlen"), this);
        for (const RoleDesign &design : roleDesigns) {
            pick->addAction(captionOf(design), this, [this, handler = design.pick] { runCommand(handler); });
        }
        m_extras << pick->menuAction();

        auto command = [this](const QString &text, Handler handler) {
            auto *action = new QAction(text, this);
            connect(action, &QAction::triggered, this, [this, handler] { runCommand(handler); });
            m_extras << action;
        };
        command(QStringLiteral("Code f\u00FCr &heutige Browser erzeugen"), &TForm1::generateModernCode);
        command(QStringLiteral("Im &Browser ansehen"), &TForm1::showInBrowser);
        command(QStringLiteral("&Kontrast pr\u00FCfen"), &TForm1::checkContrast);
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

TColorScheme TForm1::screenScheme() const
{
    TColorScheme scheme;
    for (const TColorRole role : allColorRoles) {
        TJvShape *swatch = swatchOf(role);
        scheme[role] = (swatch ? swatch : Shape2)->brushColor();
    }
    return scheme;
}

// As "HTML-Code erzeugen", but the page that today's browsers follow.
void TForm1::generateModernCode()
{
    Codefenster->setText(BuildModernPage(screenScheme()));
}

// The demo page goes to a folder of this run's own, which goes with the run.
void TForm1::showInBrowser()
{
    if (!m_previewFolder)
        m_previewFolder = std::make_unique<QTemporaryDir>();
    if (!m_previewFolder->isValid()) {
        m_previewFolder.reset();
        throw KolbrinError(QStringLiteral("Für die Vorschau im Browser kann kein Ordner angelegt werden"));
    }
    const QString page = m_previewFolder->filePath(QStringLiteral("vorschau.html"));
    QFile file(page);
    const QByteArray bytes = BuildDemoPage(screenScheme()).toUtf8();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw KolbrinError(QStringLiteral("Die Vorschau %1 kann nicht geschrieben werden").arg(page));
    file.close();
    // Without xdg-open or a browser nothing would happen at all.
    if (!m_dialogs.openUrl(QUrl::fromLocalFile(page)))
        m_dialogs.messageBox(QStringLiteral("Die Vorschau kann nicht im Browser ge\u00F6ffnet werden: Auf diesem "
                                            "Rechner ist kein Browser eingerichtet (xdg-open). Die Seite liegt "
                                            "unter %1.")
                                 .arg(QDir::toNativeSeparators(page)),
                             QStringLiteral("Im Browser ansehen"), MessageButtons::Ok, MessageIcon::Error);
}

void TForm1::checkContrast()
{
    const ContrastReport report = checkSchemeContrast(screenScheme());
    m_dialogs.messageBox(report.text.trimmed(), QStringLiteral("Kontrast"), MessageButtons::Ok,
                         report.allMeet ? MessageIcon::Information : MessageIcon::Error);
}
