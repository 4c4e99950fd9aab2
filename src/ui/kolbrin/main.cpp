#include "designfont.h"
#include "palettecolors.h"
#include "pictures.h"
#include "qtdialoghost.h"
#include "runsettings.h"
#include "tform1.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    confineQtSettingsToThisRun();
    QApplication::setApplicationName(QStringLiteral("MyKolbrin"));
    QApplication::setApplicationDisplayName(QStringLiteral("MyKolbrin"));
    // Lets Wayland docks match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("de.vorlind.mykolbrin"));

    // The standard dialogs and message box buttons speak German.
    QTranslator qtTranslator;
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

    // The command line is not read.
    QtDialogHost dialogs;
    TForm1 Form1(dialogs);
    Form1.show();
    QApplication::exec();
    return 0;
}
