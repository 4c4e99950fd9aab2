#pragma once

#include <QWidget>

// A lowered box of one-pixel lines on the outermost pixels of its rectangle:
// left and top in the button shadow colour, right and bottom in the button
// highlight colour. The bottom-left corner belongs to the left line, the
// top-right corner to the right line. It takes no input.
class TBevel : public QWidget
{
    Q_OBJECT

public:
    TBevel(QWidget *parent, const QRect &bounds);

protected:
    void paintEvent(QPaintEvent *event) override;
};
