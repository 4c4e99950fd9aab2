#include "tmemo.h"

#include <QContextMenuEvent>
#include <QMenu>

TMemo::TMemo(QWidget *parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control; Enter keeps inserting line breaks.
    setTabChangesFocus(true);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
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
