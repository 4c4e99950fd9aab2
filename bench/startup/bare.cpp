// The yardstick: a bare Qt window of the program's size.

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(395, 420);
    window.show();
    return QApplication::exec();
}
