// Feeds any bytes to the design tokens reader, as a tokens file from
// anywhere would come, and checks what must hold for every input: no crash,
// no leak; a document that is taken is one whose options lie in their
// ranges, and written as tokens again it reads back as itself.
#include "schemedocument.h"
#include "tokensform.h"
#include "tokensimport.h"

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
    const TokensImport read =
        tokensDocument(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!read.ok()) {
        require(read.document == SchemeDocument{});
        return 0;
    }
    require(optionsFault(read.document.options).isEmpty());
    const TokensImport again = tokensDocument(tokensForm(read.document).toUtf8());
    require(again.ok());
    require(again.document == read.document);
    return 0;
}
