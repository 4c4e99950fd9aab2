#include "selectorlist.h"

SelectorList readSelectorList(QStringView text, const QString &what)
{
    SelectorList list;
    for (QStringView part : text.split(u','))
        list.selectors << part.trimmed().toString();
    if (text.trimmed().isEmpty())
        list.fault = what + QStringLiteral(" ist leer");
    return list;
}

QString customPropertyPrefixFault(QStringView prefix)
{
    if (prefix.isEmpty())
        return QStringLiteral("Der Name der Farbvariablen ist leer");
    return {};
}
