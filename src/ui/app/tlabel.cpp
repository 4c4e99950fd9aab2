/*
 * Draws a caption whose right end stays put: the constructor places a zero-wide widget, and
 * autoSize, rerun on each caption or font change, takes the width from the text and moves the left
 * edge.
 */
#include "tlabel.h"

#include "qtcolor.h"

#include <QEvent>
#include <QPainter>

TLabel::TLabel(QWidget *parent, int right, int top, int height, const QString &caption)
    : QWidget(parent), m_caption(caption), m_right(right)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(right, top, 0, height);
    autoSize();
}

void TLabel::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    autoSize();
    update();
}

void TLabel::autoSize()
{
    const int width = fontMetrics().horizontalAdvance(m_caption);
    // With right 100 and a 40-pixel caption, x becomes 60 and the text covers columns 60 to 99.
    setGeometry(m_right - width, y(), width, height());
}

void TLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        autoSize();
    QWidget::changeEvent(event);
}

void TLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(resolvedColor(clWindowText));
    painter.drawText(0, fontMetrics().ascent(), m_caption);
}
