#include "qtdialoghost.h"

#include <QDesktopServices>
#include <QEventLoop>
#include <QMessageBox>

MessageAnswer QtDialogHost::messageBox(const QString &text, const QString &caption, MessageButtons buttons,
                                       MessageIcon icon)
{
    QMessageBox box(icon == MessageIcon::Question ? QMessageBox::Question : QMessageBox::Critical, caption, text,
                    buttons == MessageButtons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
    // No owner and not modal: the main window stays enabled while the box
    // waits, so the box runs its own event loop instead of exec().
    box.setWindowModality(Qt::NonModal);
    QEventLoop loop;
    QObject::connect(&box, &QMessageBox::finished, &loop, &QEventLoop::quit);
    box.show();
    loop.exec(QEventLoop::DialogExec);
    if (buttons == MessageButtons::Ok)
        return MessageAnswer::Ok;
    // Closing the box by its title bar counts as No, as Escape does.
    return box.clickedButton() == box.button(QMessageBox::Yes) ? MessageAnswer::Yes : MessageAnswer::No;
}

void QtDialogHost::showError(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("MyKolbrin"), message, QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void QtDialogHost::openUrl(const QUrl &url)
{
    QDesktopServices::openUrl(url);
}
