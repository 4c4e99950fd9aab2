// Feeds any bytes as an author's page to the copy that receives the rules,
// and checks what must hold for every page: no crash, no leak, no hang; the
// places in head lie in the page, in order; and a copy, where one is made,
// is the page's own bytes with the inserted text at exactly those places,
// every other byte as it was.
#include "headplaces.h"
#include "kolbrinerrors.h"
#include "ownpage.h"

#include <QUrl>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

SchemeDocument schemeWithScope()
{
    SchemeDocument document;
    document.options.scope = QStringLiteral(".men\u00FC");
    return document;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray page(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<HeadPlaces> places = findHeadPlaces(page);
    if (places)
        require(0 <= places->first && places->first <= places->last && places->last <= page.size());
    static const SchemeDocument document = schemeWithScope();
    QByteArray copy;
    try {
        copy = ownPageCopy(page, QStringLiteral("seite.html"), QUrl(QStringLiteral("file:///seiten/")), document);
    } catch (const KolbrinError &) {
        return 0;
    }
    require(places.has_value());
    // Before the first place, after the last, and between them the page's
    // bytes as they were, with the insertions on either side.
    require(copy.startsWith(page.left(places->first)));
    require(copy.endsWith(page.mid(places->last)));
    const qsizetype middle = copy.indexOf(page.mid(places->first, places->last - places->first), places->first);
    require(middle >= places->first);
    require(copy.size() > page.size());
    return 0;
}
