#pragma once

#include "colorvalues.h"

#include <QWidget>

// A rectangle shape with a solid fill, a click event and a hint. It holds its
// colour unresolved and resolves it through the system colour table only when
// it paints, so system colours follow the desktop.
class TJvShape : public QWidget
{
    Q_OBJECT

public:
    enum class Pen { Black, Clear };

    TJvShape(QWidget *parent, const QRect &bounds, TColor brushColor, Pen pen);

    TColor brushColor() const { return m_brushColor; }
    void setBrushColor(TColor color);

signals:
    // A press and release of the left button over the shape.
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    TColor m_brushColor;
    Pen m_pen;
    bool m_pressed = false;
};
