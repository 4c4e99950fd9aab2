#pragma once

#include <QCursor>
#include <QPlainTextEdit>

#include <functional>

// The code window: a plain-text editor with both scroll bars and no wrapping.
// Its text uses CR LF between lines, as the page file is written.
class TMemo : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit TMemo(QWidget *parent);

    // The whole text, every line break as CR LF.
    QString text() const;
    // Replaces the whole text; CR LF and LF both break lines.
    void setText(const QString &text);

    // Qt's edit menu, with whatever addExtras adds below a separator.
    QMenu *createContextMenu();
    std::function<void(QMenu *)> addExtras;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    QCursor m_viewportCursor;
    bool m_viewportCursorPending = false;
};
