// The second yardstick: a bare Qt window of the program's size with one push
// button and one text box, the two kinds of control the program shows most.

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(395, 420);
    auto *button = new QPushButton(QStringLiteral("Button"), &window);
    button->setGeometry(10, 380, 90, 25);
    auto *text = new QPlainTextEdit(&window);
    text->setGeometry(10, 10, 375, 360);
    window.show();
    return QApplication::exec();
}
