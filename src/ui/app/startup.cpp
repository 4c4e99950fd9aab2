#include "startup.h"

#include "designfont.h"
#include "palettecolors.h"
#include "pictures.h"
#include "runsettings.h"

#include <QAccessible>
#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QPixmap>
#include <QTranslator>
#include <QWidget>

#include <system_error>
#include <thread>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <dlfcn.h>
#endif

namespace {

// Before the first font can be matched, fontconfig reads its configuration
// files and caches: the longest single step before the window can paint
// text, and one that needs nothing from Qt. It runs on a thread of its own
// while the rest is set up; Qt's first use of a font then finds it done.
// FcInit is looked up in the running program, so the thread starts only
// where Qt has loaded fontconfig and the program needs no link to it.
std::jthread startFontConfigurationLoad()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    using FcInitFunction = int (*)();
    if (const auto fcInit = reinterpret_cast<FcInitFunction>(dlsym(RTLD_DEFAULT, "FcInit"))) {
        try {
            return std::jthread(fcInit);
        } catch (const std::system_error &) {
            // Without a thread Qt loads the configuration when it needs it.
        }
    }
#endif
    return {};
}

void setWindowIcon()
{
    // QIcon::addFile would load every image format plugin to learn what the
    // files are; they are PNGs. The window carries the sizes a title bar or a
    // task switcher draws; larger views take the installed icon through the
    // desktop entry, so 128 is not decoded at start.
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(loadPng(QStringLiteral(":/icons/kolbrin-%1.png").arg(size))));
    QApplication::setWindowIcon(icon);
}

// The first frame shows no icon, so decoding six pictures and handing them to
// the window manager waits until the first window has painted; the title bar
// and the task switcher show the icon a moment later. A window that opens
// minimised does not paint, and gets the icon when the window manager says so.
class WindowIconAfterFirstPaint : public QObject
{
public:
    WindowIconAfterFirstPaint() : QObject(qApp) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWidgetType() || !static_cast<QWidget *>(watched)->isWindow())
            return false;
        if (event->type() == QEvent::Paint
            || (event->type() == QEvent::WindowStateChange && static_cast<QWidget *>(watched)->isMinimized())) {
            qApp->removeEventFilter(this);
            // At low priority, so that whatever the first frame has queued
            // comes first.
            QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::LowEventPriority);
        }
        return false;
    }

    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        setWindowIcon();
        deleteLater();
        return true;
    }
};

void setWindowIconAfterFirstPaint()
{
    new WindowIconAfterFirstPaint;
}

} // namespace

void prepareApplication()
{
    // Started after the application object: its constructor sets the
    // locale and the environment, which fontconfig reads. A jthread, so
    // that an exception on the way still waits for it.
    std::jthread fontConfiguration = startFontConfigurationLoad();

    confineQtSettingsToThisRun();
    // The name only; a display name would be appended to every window title.
    QApplication::setApplicationName(QStringLiteral("MyKolbrin"));
    // Lets Wayland docks match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("de.vorlind.mykolbrin"));

    // The standard dialogs and message box buttons speak German.
    static QTranslator qtTranslator;
    if (qtTranslator.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    QApplication::setStyle(QStringLiteral("Windows"));
    followApplicationPalette();

    setWindowIconAfterFirstPaint();

    // The accessibility bridge connects to the session bus on its first
    // question and waits for the answer; asked now, that wait overlaps the
    // font configuration instead of holding up the window's construction.
    QAccessible::isActive();

    if (fontConfiguration.joinable())
        fontConfiguration.join();
    installDesignFont();
}
