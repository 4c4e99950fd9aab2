/*
 * Applies byte edits to the original in two passes. The first sorts the edits by start, rejects
 * overlaps and edits out of range, and sums the change in size. The second copies the original
 * once into a buffer reserved to that size.
 */
#include "pagesplice.h"

#include <algorithm>

std::optional<QByteArray> spliceBytes(QByteArrayView original, QList<ByteEdit> edits)
{
    std::stable_sort(edits.begin(), edits.end(),
                     [](const ByteEdit &a, const ByteEdit &b) { return a.from < b.from; });
    qsizetype grown = 0;
    qsizetype done = 0; // the original is copied up to here
    for (const ByteEdit &edit : edits) {
        // Insertions at one place pass, since their from equals done. {2,5} followed by {4,4}
        // fails.
        if (edit.from < done || edit.to < edit.from || edit.to > original.size())
            return std::nullopt;
        done = edit.to;
        grown += edit.replacement.size() - (edit.to - edit.from);
    }
    QByteArray result;
    result.reserve(original.size() + grown);
    done = 0;
    for (const ByteEdit &edit : edits) {
        result.append(original.sliced(done, edit.from - done));
        result.append(edit.replacement);
        done = edit.to;
    }
    result.append(original.sliced(done));
    return result;
}
