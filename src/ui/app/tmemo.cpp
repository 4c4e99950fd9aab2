#include "tmemo.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QMenu>

TMemo::TMemo(QWidget *parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control; Enter keeps inserting line breaks.
    setTabChangesFocus(true);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // The pointer often rests where the window opens, over the text, and the
    // I-beam would then be read from the cursor theme before the first frame.
    // The viewport takes it back once it has painted; the pointer changes
    // shape a frame later.
    m_viewportCursor = viewport()->cursor();
    m_viewportCursorPending = viewport()->testAttribute(Qt::WA_SetCursor);
    viewport()->unsetCursor();
}

bool TMemo::viewportEvent(QEvent *event)
{
    if (m_viewportCursorPending && event->type() == QEvent::Paint) {
        m_viewportCursorPending = false;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Unless Qt has chosen another shape since, for a read-only text.
                if (!viewport()->testAttribute(Qt::WA_SetCursor))
                    viewport()->setCursor(m_viewportCursor);
            },
            Qt::QueuedConnection);
    }
    return QPlainTextEdit::viewportEvent(event);
}

QString TMemo::text() const
{
    // The raw text keeps every character as typed (toPlainText would turn
    // no-break spaces into blanks); blocks end in a paragraph separator and
    // Shift+Enter leaves a line separator. Both become CR LF.
    QString raw = document()->toRawText();
    QString out;
    out.reserve(raw.size() + raw.size() / 16);
    for (const QChar ch : std::as_const(raw)) {
        if (ch == QChar::ParagraphSeparator || ch == QChar::LineSeparator)
            out += QLatin1String("\r\n");
        else
            out += ch;
    }
    return out;
}

void TMemo::setText(const QString &text)
{
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    setPlainText(plain);
}

QMenu *TMemo::createContextMenu()
{
    QMenu *menu = createStandardContextMenu();
    if (addExtras) {
        menu->addSeparator();
        addExtras(menu);
    }
    return menu;
}

void TMemo::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}
