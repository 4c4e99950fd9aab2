#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>

// Changes to a page that keep every byte they do not touch: the page is
// never decoded and written again, so its own encoding, line ends and
// mistakes stay exactly as they were outside the edits.

// Bytes [from, to) of the original replaced by `replacement`; from == to
// inserts it before the byte at `from`.
struct ByteEdit {
    qsizetype from = 0;
    qsizetype to = 0;
    QByteArray replacement;
};

// The original with every edit applied, each at its place in the original.
// The edits may come in any order; insertions at the same place keep the
// order they are given in. Nothing where an edit lies outside the original
// or overlaps another.
std::optional<QByteArray> spliceBytes(QByteArrayView original, QList<ByteEdit> edits);
