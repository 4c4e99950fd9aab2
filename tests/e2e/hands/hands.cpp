// Hands for a compositor without an input seat: weston's headless output
// has no pointer and no keyboard, so xdotool's way of clicking has nothing to
// go through. The tests load this into the real program as a Qt generic
// plugin (QT_QPA_GENERIC_PLUGINS=kolbrinhands) and write commands to its
// standard input, one a line:
//
//   click NAME   a left click in the middle of the control NAME
//   menu X Y     the context menu of the main window at client point X, Y
//   close CLASS  cancels every visible window that inherits CLASS
//
// Each runs from the event loop, as the user's input would; the test then
// watches the compositor's scene for the windows that come and go.

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QGenericPlugin>
#include <QMouseEvent>
#include <QSocketNotifier>
#include <QWidget>

#include <unistd.h>

namespace {

QWidget *named(const QString &name)
{
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets) {
        if (widget->objectName() == name && widget->isVisible())
            return widget;
    }
    return nullptr;
}

void click(QWidget *widget)
{
    if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        button->click();
        return;
    }
    const QPointF at = QRectF(widget->rect()).center();
    const QPointF global = widget->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, {});
    QCoreApplication::sendEvent(widget, &release);
}

void run(const QStringList &command)
{
    if (command.size() == 2 && command.first() == QLatin1String("click")) {
        if (QWidget *widget = named(command.at(1)))
            click(widget);
    } else if (command.size() == 3 && command.first() == QLatin1String("menu")) {
        if (QWidget *form = named(QStringLiteral("Form1"))) {
            const QPoint at(command.at(1).toInt(), command.at(2).toInt());
            QContextMenuEvent menu(QContextMenuEvent::Mouse, at, form->mapToGlobal(at));
            QCoreApplication::sendEvent(form, &menu);
        }
    } else if (command.size() == 2 && command.first() == QLatin1String("close")) {
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *window : windows) {
            if (!window->isVisible() || !window->inherits(qPrintable(command.at(1))))
                continue;
            if (auto *dialog = qobject_cast<QDialog *>(window))
                dialog->reject();
            else
                window->close();
        }
    }
}

class Hands : public QObject
{
public:
    Hands()
        : m_input(STDIN_FILENO, QSocketNotifier::Read, this)
    {
        connect(&m_input, &QSocketNotifier::activated, this, &Hands::readCommands);
    }

private:
    void readCommands()
    {
        char bytes[512];
        const ssize_t got = ::read(STDIN_FILENO, bytes, sizeof bytes);
        if (got <= 0) {
            m_input.setEnabled(false);
            return;
        }
        m_pending.append(bytes, got);
        qsizetype end;
        while ((end = m_pending.indexOf('\n')) >= 0) {
            const QStringList command = QString::fromUtf8(m_pending.left(end)).split(u' ', Qt::SkipEmptyParts);
            m_pending.remove(0, end + 1);
            // A dialog runs a loop of its own; the notifier must not wait for it.
            QMetaObject::invokeMethod(qApp, [command] { run(command); }, Qt::QueuedConnection);
        }
    }

    QSocketNotifier m_input;
    QByteArray m_pending;
};

} // namespace

class HandsPlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "hands.json")

public:
    QObject *create(const QString &, const QString &) override { return new Hands; }
};

#include "hands.moc"
