/*
 * Fills a square of side × pixelRatio device pixels with the resolved colour, frames it in black
 * and returns it as an icon.
 */
#include "swatchicon.h"

#include "qtcolor.h"

#include <QPainter>
#include <QPixmap>

QIcon swatchIcon(TColor color, int side, qreal pixelRatio)
{
    QPixmap pixmap(QSize(side, side) * pixelRatio);
    pixmap.setDevicePixelRatio(pixelRatio);
    pixmap.fill(resolvedColor(color));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(QRectF(0.5, 0.5, side - 1, side - 1));
    return QIcon(pixmap);
}
