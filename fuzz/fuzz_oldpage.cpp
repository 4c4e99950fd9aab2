// Feeds any bytes to the modernizer of old pages, as a page from anywhere
// would be, and checks what must hold for every input: no crash, no leak, no
// hang; a page with nothing to do (or one refused) comes back byte for byte;
// a changed one names what it replaced; the same bytes give the same result.
#include "oldpagemodernizer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const ModernizedPage first = modernizeOldPage(bytes);
    if (!first.error.isEmpty() || !first.changed()) {
        require(first.bytes == bytes && first.scopes.isEmpty());
    } else {
        require(first.replaced > 0 && !first.scopes.isEmpty() && first.bytes != bytes);
        require(!modernizeSummary(first).isEmpty());
    }
    const ModernizedPage second = modernizeOldPage(bytes);
    require(second.bytes == first.bytes && second.replaced == first.replaced && second.scopes == first.scopes
            && second.notes == first.notes && second.error == first.error);
    return 0;
}
