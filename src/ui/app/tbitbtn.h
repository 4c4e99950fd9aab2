#pragma once

#include <QPushButton>

// A push button with a 16 x 16 picture left of its caption, the pair centred
// with 4 pixels between them. The picture's magenta background is drawn
// transparent. Space and Enter both press a focused button.
class TBitBtn : public QPushButton
{
    Q_OBJECT

public:
    TBitBtn(QWidget *parent, const QRect &bounds, const QString &caption, const QString &hint,
            const QString &picture);

    // The picture with every magenta (255, 0, 255) pixel made transparent.
    static QPixmap loadPicture(const QString &fileName);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
