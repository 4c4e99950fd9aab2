// The Studio's yardstick: a bare QMainWindow of its first size holding the same
// kinds of widgets, a menu bar with its menus, a form of twenty fields and a
// text pane.

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    for (const char *title : {"&Datei", "&Bearbeiten", "&Ansicht", "&Hilfe"}) {
        QMenu *menu = window.menuBar()->addMenu(QString::fromLatin1(title));
        for (int i = 0; i < 8; ++i)
            menu->addAction(QStringLiteral("Eintrag %1").arg(i));
    }
    auto *central = new QWidget(&window);
    auto *layout = new QHBoxLayout(central);
    auto *form = new QFormLayout;
    for (int i = 0; i < 20; ++i)
        form->addRow(QStringLiteral("Feld %1").arg(i), new QLineEdit(central));
    layout->addLayout(form);
    layout->addWidget(new QPlainTextEdit(central), 1);
    window.setCentralWidget(central);
    window.resize(1200, 860);
    window.show();
    return QApplication::exec();
}
