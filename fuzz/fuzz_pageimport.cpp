// Feeds any bytes to the page importer, as a page from anywhere would, once
// as HTML and once as a style sheet, and checks what must hold for every
// input: no crash, no leak, no hang; either a scheme with its report or an
// error and the default scheme; the same bytes give the same result.
#include "pageimport.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

bool same(const PageImport &a, const PageImport &b)
{
    return a.scheme == b.scheme && a.report == b.report && a.error == b.error && a.dark == b.dark
        && a.thumbHover == b.thumbHover && a.thumbActive == b.thumbActive && a.width == b.width
        && a.radius == b.radius;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const bool isCss : {false, true}) {
        // No folder: nothing the input names is ever opened.
        const PageImport first = importPageText(bytes, isCss, QStringLiteral("\"fuzz\""));
        if (!first.ok()) {
            require(first.scheme == DefaultScheme && first.report.isEmpty() && !first.dark);
        } else {
            for (const QString &line : first.report)
                require(!line.isEmpty() && !line.contains(u'\n'));
            if (first.width)
                require(*first.width >= 0 && *first.width <= 1000);
        }
        require(same(first, importPageText(bytes, isCss, QStringLiteral("\"fuzz\""))));
    }
    return 0;
}
