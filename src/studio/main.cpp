#include "qtdialoghost.h"
#include "quitonsignal.h"
#include "startup.h"
#include "studiocommandline.h"
#include "studiowindow.h"
#include "systemerrors.h"

#include "kolbrinversion.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Help and the version need no display: answered before Qt connects.
    const StudioCommandLine line = parseStudioCommandLine(arguments);
    switch (line.action) {
    case StudioCommandLine::Help:
        std::fputs(studioHelpText().toLocal8Bit().constData(), stdout);
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    case StudioCommandLine::Version:
        std::fputs(studioVersionText().toLocal8Bit().constData(), stdout);
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    case StudioCommandLine::Wrong:
        std::fputs((QStringLiteral("kolbrin-studio: ") + line.fault + QStringLiteral(".\n")).toLocal8Bit().constData(), stderr);
        return 2;
    case StudioCommandLine::Window: break;
    }

    // Qt gets no argument: a file named like one of its options would be
    // taken for it. The environment still chooses the display.
    static int qtArgc = 1;
    static char *qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);
    QApplication::setOrganizationName(QStringLiteral("MyKolbrin"));
    QApplication::setApplicationName(QStringLiteral("kolbrin-studio"));
    QApplication::setApplicationDisplayName(QStringLiteral("MyKolbrin Studio"));
    QApplication::setApplicationVersion(QStringLiteral(KOLBRIN_FILE_VERSION));
    // The desktop entry's name: Wayland docks match the window to it.
    QApplication::setDesktopFileName(QStringLiteral("de.vorlind.mykolbrin.studio"));
    installGermanDialogs();
    setWindowIconAfterFirstPaint();
    ignoreFileSizeSignal();
    quitOnTerminationSignals();

    QtDialogHost dialogs;
    StudioWindow window(dialogs);
    window.show();
    if (line.files.value(0) == u"-")
        window.openStandardInput();
    else if (!line.files.isEmpty())
        window.openOrImport(line.files.front());
    return QApplication::exec();
}
