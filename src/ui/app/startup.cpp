#include "startup.h"

#include "designfont.h"
#include "palettecolors.h"
#include "pictures.h"
#include "runsettings.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QPixmap>
#include <QTranslator>

void prepareApplication()
{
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
    installDesignFont();
    followApplicationPalette();

    // QIcon::addFile would load every image format plugin to learn what the
    // files are; they are PNGs. The window carries the sizes a title bar or a
    // task switcher draws; larger views take the installed icon through the
    // desktop entry, so 128 is not decoded at start.
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(loadPng(QStringLiteral(":/icons/kolbrin-%1.png").arg(size))));
    QApplication::setWindowIcon(icon);
}
