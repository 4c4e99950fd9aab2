#include "tjvshape.h"

#include "qtcolor.h"

#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>

namespace {

// To a screen reader a shape is a button: its name and description are the
// widget's, and pressing it runs the same pick as a click.
class ShapeAccessible : public QAccessibleWidget
{
public:
    explicit ShapeAccessible(TJvShape *shape) : QAccessibleWidget(shape, QAccessible::Button) {}

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction())
            emit static_cast<TJvShape *>(widget())->clicked();
    }
};

QAccessibleInterface *shapeAccessibleFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("TJvShape") && object && object->isWidgetType())
        return new ShapeAccessible(static_cast<TJvShape *>(object));
    return nullptr;
}

} // namespace

TJvShape::TJvShape(QWidget *parent, const QRect &bounds, TColor brushColor, Pen pen)
    : QWidget(parent), m_brushColor(brushColor), m_pen(pen)
{
    static const bool accessible = (QAccessible::installFactory(shapeAccessibleFactory), true);
    Q_UNUSED(accessible);
    setGeometry(bounds);
    // Shapes react to the mouse alone and never take the keyboard focus.
    setFocusPolicy(Qt::NoFocus);
    // A frameless shape leaves its last column and row to whatever lies
    // beneath, so the widget must not paint a background of its own.
    setAttribute(Qt::WA_NoSystemBackground, pen == Pen::Clear);
    setAttribute(Qt::WA_OpaquePaintEvent, pen == Pen::Black);
}

void TJvShape::setBrushColor(TColor color)
{
    if (color == m_brushColor)
        return;
    m_brushColor = color;
    update();
}

void TJvShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor fill = resolvedColor(m_brushColor);
    const int w = width();
    const int h = height();
    if (m_pen == Pen::Black) {
        painter.fillRect(0, 0, w, h, Qt::black);
        if (w > 2 && h > 2)
            painter.fillRect(1, 1, w - 2, h - 2, fill);
    } else if (w > 1 && h > 1) {
        painter.fillRect(0, 0, w - 1, h - 1, fill);
    }
}

void TJvShape::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
    event->accept();
}

void TJvShape::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    const bool wasPressed = m_pressed;
    m_pressed = false;
    event->accept();
    // Qt keeps delivering to the pressed shape while the button is down, so
    // the release counts only when it happens over that same shape.
    if (wasPressed && rect().contains(event->position().toPoint()))
        emit clicked();
}
