// Runs Qt's real colour and file dialogs once each, the way the program does,
// and confirms both: a custom colour is added and OK pressed, a page name is
// typed and saved. With --confined the run-scoped settings are in force.
// Usage: runsettings_probe [--confined] <folder for the typed file>

#include "dialogdriver.h"

#include "qtdialoghost.h"
#include "runsettings.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>

namespace {

void click(QDialog *dialog, QDialogButtonBox::StandardButton which)
{
    if (auto *box = dialog->findChild<QDialogButtonBox *>())
        if (QPushButton *button = box->button(which))
            button->click();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool confined = args.contains(QStringLiteral("--confined"));
    const QString folder = args.last();
    if (confined)
        confineQtSettingsToThisRun();

    QtDialogHost host;
    QString failure;

    whenDialogOpens<QColorDialog>(
        [](QColorDialog *dialog) {
            dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
            if (QAbstractButton *add =
                    buttonWithText(dialog, {"Add to Custom", "benutzerdefinierten Farben"}))
                add->click();
            click(dialog, QDialogButtonBox::Ok);
        },
        &failure);
    TColorDialog colours;
    const bool colourConfirmed = host.runColorDialog(colours);

    whenDialogOpens<QFileDialog>(
        [folder](QFileDialog *dialog) {
            if (auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                edit->setText(folder + QStringLiteral("/probe"));
            click(dialog, QDialogButtonBox::Save);
        },
        &failure);
    TFileDialog page{TFileDialog::Kind::Save, {QStringLiteral("HTML-Dokumente (*.html)")}, 0,
                     QStringLiteral("seite"), QStringLiteral("html"), QString(), true, false, QString(), QString(), QString()};
    const bool fileConfirmed = host.runFileDialog(page);

    if (!failure.isEmpty() || !colourConfirmed || !fileConfirmed || !colours.customColors[0]) {
        std::fprintf(stderr, "probe failed: %s colour %d file %d custom %d\n",
                     qPrintable(failure), colourConfirmed, fileConfirmed,
                     bool(colours.customColors[0]));
        return 1;
    }
    return 0;
}
