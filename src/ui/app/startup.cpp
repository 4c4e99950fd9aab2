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
#include <QScreen>
#include <QTranslator>
#include <QWidget>

#include <clocale>
#include <system_error>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <dlfcn.h>
#endif

namespace {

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

} // namespace

void setWindowIconAfterFirstPaint()
{
    new WindowIconAfterFirstPaint;
}

void installGermanDialogs()
{
    static QTranslator qtTranslator;
    if (qtTranslator.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);
}

FontPreparation::FontPreparation()
{
    using FcInitFunction = int (*)();
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    const bool beforeApplication = !QCoreApplication::instance();
    // FcInit is looked up in the running program, so the thread reads the
    // configuration only where Qt has loaded fontconfig, and the program
    // needs no link to it.
    const auto fcInit = reinterpret_cast<FcInitFunction>(dlsym(RTLD_DEFAULT, "FcInit"));
    // fontconfig reads the environment all through its set-up, and Qt's
    // application object takes a launcher's startup notification out of it
    // while it starts. With a notification still to take, the configuration
    // waits for the application object.
    const bool readNow = !beforeApplication
                         || (!qEnvironmentVariableIsSet("DESKTOP_STARTUP_ID")
                             && !qEnvironmentVariableIsSet("XDG_ACTIVATION_TOKEN"));
    // The locale the application object sets, set first, so that fontconfig
    // reads its files under the same one.
    if (fcInit && readNow && beforeApplication)
        setlocale(LC_ALL, "");
#else
    const FcInitFunction fcInit = nullptr;
    const bool readNow = false;
#endif
    try {
        m_thread = std::jthread([fcInit, readNow, screen = m_screen.get_future()]() mutable {
            if (fcInit && readNow)
                fcInit();
            Screen given{};
            try {
                given = screen.get();
            } catch (const std::future_error &) {
                return; // the program ended before it had a window
            }
            if (fcInit && !readNow)
                fcInit();
            preloadDesignFont(given.devicePixelRatio, given.logicalDpi);
        });
    } catch (const std::system_error &) {
        // Without a thread Qt reads it all when the first text needs it.
    }
}

FontPreparation::~FontPreparation() = default;

void FontPreparation::matchDesignFont(qreal devicePixelRatio, qreal logicalDpi)
{
    if (m_screenGiven)
        return;
    m_screenGiven = true;
    m_screen.set_value({devicePixelRatio, logicalDpi});
}

void FontPreparation::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

void prepareApplication(FontPreparation &fonts)
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        fonts.matchDesignFont(screen->devicePixelRatio(), screen->logicalDotsPerInchY());
    else
        fonts.matchDesignFont(1.0, 96.0);

    confineQtSettingsToThisRun();
    // The name only; a display name would be appended to every window title.
    QApplication::setApplicationName(QStringLiteral("MyKolbrin"));
    // Lets Wayland docks match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("de.vorlind.mykolbrin"));

    installGermanDialogs();

    QApplication::setStyle(QStringLiteral("Windows"));
    followApplicationPalette();

    setWindowIconAfterFirstPaint();

    // The accessibility bridge connects to the session bus on its first
    // question and waits for the answer; asked now, that wait overlaps the
    // font preparation instead of holding up the window's construction.
    QAccessible::isActive();

    fonts.wait();
    installDesignFont();
}

void prepareApplication()
{
    FontPreparation fonts;
    prepareApplication(fonts);
}
