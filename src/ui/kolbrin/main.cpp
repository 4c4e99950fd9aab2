#include "qtdialoghost.h"
#include "quitonsignal.h"
#include "systemerrors.h"
#include "startup.h"
#include "tform1.h"

#include <QApplication>

int main(int, char *argv[])
{
    // The command line is not read, and Qt gets none of it either: its own
    // options (-reverse, -qwindowtitle, ...) would change the designed
    // window. The environment still chooses the display.
    static int qtArgc = 1;
    static char *qtArgv[] = {argv[0], nullptr};
    // Before the application object, so that the fonts are prepared while
    // it connects to the display.
    FontPreparation fonts;
    QApplication app(qtArgc, qtArgv);
    prepareApplication(fonts);
    // A file size limit then fails the write with the German message
    // instead of killing the program without a word.
    ignoreFileSizeSignal();
    quitOnTerminationSignals();

    QtDialogHost dialogs;
    TForm1 Form1(dialogs);
    Form1.show();
    QApplication::exec();
    return 0;
}
