// Feeds any bytes, as UTF-8, to the selector reader as a scope and as the
// dark switch's selectors, as an author's typing or a scheme file from
// anywhere would, and checks what must hold for every input: no crash, no
// leak; a list that is taken reads back as the same list; and the rules
// built with it keep every brace of the sheet balanced, so that the text
// cannot end the rules it stands in or open others.
#include "schemedocument.h"
#include "selectorlist.h"
#include "stylerules.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

// Braces outside strings and comments, as a CSS tokenizer counts them.
bool bracesBalance(const QString &css)
{
    int depth = 0;
    QChar quote;
    for (qsizetype i = 0; i < css.size(); ++i) {
        const QChar c = css.at(i);
        if (!quote.isNull()) {
            if (c == u'\\')
                ++i;
            else if (c == quote)
                quote = QChar();
        } else if (c == u'\\') {
            ++i; // an escaped character is part of a name, never a brace
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'/' && i + 1 < css.size() && css.at(i + 1) == u'*') {
            const qsizetype end = css.indexOf(QStringLiteral("*/"), i + 2);
            if (end < 0)
                return false;
            i = end + 1;
        } else if (c == u'{') {
            ++depth;
        } else if (c == u'}' && --depth < 0) {
            return false;
        }
    }
    return depth == 0 && quote.isNull();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const SelectorList list = readSelectorList(text, QStringLiteral("Der Bereich"));
    if (!list.isValid())
        return 0;
    require(!list.selectors.isEmpty());
    for (const QString &selector : list.selectors)
        require(!selector.isEmpty());
    const SelectorList again = readSelectorList(list.selectors.join(QStringLiteral(", ")), QStringLiteral("Der Bereich"));
    require(again.isValid() && again.selectors == list.selectors);

    SchemeDocument document;
    document.options.look = size % 2 ? SchemeLook::Flat : SchemeLook::Classic;
    document.options.scope = text;
    document.options.dark.kind = DarkVariant::Automatic;
    document.options.darkSwitch = DarkSwitch::Both;
    document.options.darkSelector = text;
    document.options.lightSelector = text;
    document.options.moreContrast = MoreContrast::Automatic;
    if (size % 3 == 0)
        document.options.vars = QStringLiteral("scrollbar");
    if (!optionsFault(document.options).isEmpty())
        return 0;
    require(bracesBalance(modernStyleRules(document)));
    return 0;
}
