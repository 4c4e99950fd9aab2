#include "tbevel.h"

#include "qtcolor.h"

#include <QPainter>

TBevel::TBevel(QWidget *parent, const QRect &bounds) : QWidget(parent)
{
    setGeometry(bounds);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void TBevel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int w = width();
    const int h = height();
    const QColor shadow = resolvedColor(clBtnShadow);
    const QColor highlight = resolvedColor(clBtnHighlight);
    painter.fillRect(0, 0, w - 1, 1, shadow);     // top, without the top-right corner
    painter.fillRect(0, 0, 1, h, shadow);         // left, with the bottom-left corner
    painter.fillRect(w - 1, 0, 1, h, highlight);  // right, with the top-right corner
    painter.fillRect(1, h - 1, w - 1, 1, highlight); // bottom, without the bottom-left corner
}
