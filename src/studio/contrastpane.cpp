#include "contrastpane.h"

#include "schemecheck.h"

ContrastPane::ContrastPane(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setAccessibleName(QStringLiteral("Kontrast"));
}

void ContrastPane::showDocument(const SchemeDocument &document)
{
    setText(checkScheme(document).lines.join(u'\n'));
}
