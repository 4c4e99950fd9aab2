#pragma once

#include <QWidget>

// A right-aligned caption that sizes itself to its text while its right end
// stays where it was designed. It has no background of its own and takes no
// input.
class TLabel : public QWidget
{
    Q_OBJECT

public:
    // `right` is Left + Width, the first column after the text.
    TLabel(QWidget *parent, int right, int top, int height, const QString &caption);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void autoSize();

    QString m_caption;
    int m_right;
};
