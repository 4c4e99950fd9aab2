#include "tbitbtn.h"

#include "pictures.h"

#include <QBitmap>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>

TBitBtn::TBitBtn(QWidget *parent, const QRect &bounds, const QString &caption, const QString &hint,
                 const QString &picture)
    : QPushButton(caption, parent)
{
    setGeometry(bounds);
    setToolTip(hint);
    setIconSize(QSize(16, 16));
    // The double-size drawing serves high-DPI screens, and Qt picks the
    // picture that matches the screen. It is read only when one of the
    // screens needs it, as the window's font is chosen at start too.
    QIcon icon(loadPicture(picture));
    QString doubled = picture;
    doubled.insert(doubled.lastIndexOf(QLatin1Char('.')), QLatin1String("@2x"));
    if (qGuiApp->devicePixelRatio() > 1.0 && QFile::exists(doubled)) {
        QPixmap large = loadPicture(doubled);
        large.setDevicePixelRatio(2.0);
        icon.addPixmap(large);
    }
    setIcon(icon);
    setAutoDefault(false);
    setDefault(false);
}

QPixmap TBitBtn::loadPicture(const QString &fileName)
{
    QPixmap pixmap = QPixmap::fromImage(loadPng(fileName));
    if (pixmap.isNull())
        return pixmap;
    pixmap.setMask(pixmap.createMaskFromColor(QColor(255, 0, 255), Qt::MaskInColor));
    return pixmap;
}

void TBitBtn::keyPressEvent(QKeyEvent *event)
{
    // QPushButton reacts to Enter only as a dialog's default button; here a
    // focused button runs its command on Enter as on Space.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (!event->isAutoRepeat())
            click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}
