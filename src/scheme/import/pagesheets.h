#pragma once

#include "pagecascade.h"
#include "saferead.h"

#include <QByteArray>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>

namespace PageImportPrivate {

// A name as the import's messages show it: in quotes, control characters
// escaped.
QString quoted(const QString &name);

// Thrown from inside the reading when the caller asked to stop.
struct ImportCancelled {
};

// The style sheets of one page gathered into a cascade: its style elements
// and style attributes, and the sheets it links or imports where their
// address is a relative path to a file in the page's folder or below it
// (through links too, where they stay in it), read by the rules of scheme
// files (saferead.h). Each is opened once, below the descriptor of the
// page's folder taken at the start, so no address and no rename while the
// page is read can make it open anything else, nor anything on the network.
class PageSheets
{
public:
    // `folder` not open: no linked sheet is read. `cancelled`, where given,
    // is looked at as the sheets are read; ImportCancelled ends the reading.
    explicit PageSheets(FolderHandle folder, const std::atomic<bool> *cancelled = nullptr);

    // The page's text: a style sheet, or HTML whose styles are read in the
    // document's order.
    void addPage(const QByteArray &bytes, bool isCss);

    const Cascade &cascade() const { return m_cascade; }
    // One German line per style sheet that was not read, with the reason.
    const QStringList &skipped() const { return m_skipped; }

    // Throws ImportCancelled when the caller asked to stop.
    void checkCancelled() const;

private:
    class SheetReceiver;

    // `from`: the sheet's folder as a path below the page's, in the
    // system's bytes; empty for the page's own.
    void addSheetText(const QString &css, const QByteArray &from, int depth);
    void addLinked(const QString &address, const QByteArray &from, int depth);
    void skip(const QString &href, const QString &why);
    QByteArray localFile(const QString &href, const QByteArray &from) const;

    Cascade m_cascade;
    QStringList m_skipped;
    FolderHandle m_folder;
    const std::atomic<bool> *m_cancelled;
    QSet<QPair<QByteArray, QString>> m_addresses; // each address from each folder, once
    QSet<QPair<quint64, quint64>> m_visited;      // each file read, by device and inode
    int m_linked = 0;
    QByteArray m_pageEncoding; // for linked sheets that name none of their own
};

} // namespace PageImportPrivate
