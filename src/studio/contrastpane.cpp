#include "contrastpane.h"

#include "schemecheck.h"

ContrastPane::ContrastPane(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    // One line a pair, as check prints it: a wrapped label would be laid out
    // again for every width the layout tries.
    setWordWrap(false);
    // A narrow window cuts the lines' ends, the verdict's reminder of 3:1,
    // rather than growing the column wider than the screen; the tooltip has
    // them whole.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setAccessibleName(QStringLiteral("Kontrast"));
    setAccessibleDescription(QStringLiteral("\u2713 ausreichend, \u2717 zu gering"));
}

void ContrastPane::showDocument(const SchemeDocument &document)
{
    const SchemeCheck check = checkScheme(document);
    QStringList marked;
    for (qsizetype i = 0; i < check.lines.size(); ++i)
        marked << (check.linePassed.at(i) ? QStringLiteral("\u2713 ") : QStringLiteral("\u2717 ")) + check.lines.at(i);
    setText(marked.join(u'\n'));
    setToolTip(text());
}
