// Hands for a compositor without an input seat: weston's headless output
// has no pointer and no keyboard, so xdotool's way of clicking has nothing to
// go through. The tests load this into the real program as a Qt generic
// plugin (QT_QPA_GENERIC_PLUGINS=kolbrinhands) and write commands to its
// standard input, or to the named pipe in KOLBRIN_HANDS_INPUT when the
// program is started by someone else (xdg-open gives it no input of the
// test's), one a line:
//
//   click NAME   a left click in the middle of the control NAME
//   menu X Y     the context menu of the main window at client point X, Y
//   close CLASS  cancels every visible window that inherits CLASS
//   keys K...    presses each key combination ("Alt+C", "Ctrl+S") in turn
//   type TEXT    types the rest of the line, key by key
//
// Each runs from the event loop, as the user's input would; the test then
// watches the compositor's scene for the windows that come and go. Keys go
// through Qt's whole way for them (shortcuts, mnemonics, then the focused
// control); the window they go to is made the active one first, which a
// seat's keyboard focus would have done.

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFile>
#include <QGenericPlugin>
#include <QKeySequence>
#include <QMouseEvent>
#include <QSocketNotifier>
#include <QTest>
#include <QWidget>

#include <fcntl.h>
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

// The control the keyboard types into: the focused one of the active
// window. Without a seat no window is active, so the topmost dialog, or
// else the first visible window, becomes it.
QWidget *keyboardTarget()
{
    if (!QApplication::activeWindow()) {
        QWidget *window = QApplication::activeModalWidget();
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *candidate : windows) {
            if (!window && candidate->isVisible() && candidate->windowType() == Qt::Window)
                window = candidate;
        }
        if (window)
            QApplication::setActiveWindow(window);
    }
    QWidget *focus = QApplication::focusWidget();
    return focus ? focus : QApplication::activeWindow();
}

void pressKeys(const QStringList &combinations)
{
    for (const QString &text : combinations) {
        const QKeySequence sequence = QKeySequence::fromString(text, QKeySequence::PortableText);
        QWidget *target = keyboardTarget();
        if (sequence.isEmpty() || !target)
            continue;
        QTest::keyClick(target, sequence[0].key(), sequence[0].keyboardModifiers());
    }
}

void typeText(const QString &text)
{
    for (const QChar character : text) {
        if (QWidget *target = keyboardTarget())
            QTest::keyClicks(target, QString(character));
    }
}

void run(const QString &line)
{
    const QStringList command = line.split(u' ', Qt::SkipEmptyParts);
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
    } else if (command.size() >= 2 && command.first() == QLatin1String("keys")) {
        pressKeys(command.mid(1));
    } else if (line.startsWith(QLatin1String("type "))) {
        typeText(line.mid(5));
    }
}

// Standard input, or the named pipe. The pipe is opened for writing too, so
// that it never reads as ended while the test has it closed; and without
// blocking, as a reader alone would until the first writer came.
int openInput()
{
    const QByteArray pipe = qgetenv("KOLBRIN_HANDS_INPUT");
    if (pipe.isEmpty())
        return STDIN_FILENO;
    return ::open(pipe.constData(), O_RDWR | O_CLOEXEC);
}

class Hands : public QObject
{
public:
    explicit Hands(int input)
        : m_fd(input), m_input(input, QSocketNotifier::Read, this)
    {
        connect(&m_input, &QSocketNotifier::activated, this, &Hands::readCommands);
    }

private:
    void readCommands()
    {
        char bytes[512];
        const ssize_t got = ::read(m_fd, bytes, sizeof bytes);
        if (got <= 0) {
            m_input.setEnabled(false);
            return;
        }
        m_pending.append(bytes, got);
        qsizetype end;
        while ((end = m_pending.indexOf('\n')) >= 0) {
            const QString command = QString::fromUtf8(m_pending.left(end));
            m_pending.remove(0, end + 1);
            // A dialog runs a loop of its own; the notifier must not wait for it.
            QMetaObject::invokeMethod(qApp, [command] { run(command); }, Qt::QueuedConnection);
        }
    }

    int m_fd;
    QSocketNotifier m_input;
    QByteArray m_pending;
};

} // namespace

class HandsPlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "hands.json")

public:
    QObject *create(const QString &, const QString &) override
    {
        const int input = openInput();
        return input < 0 ? nullptr : new Hands(input);
    }
};

#include "hands.moc"
