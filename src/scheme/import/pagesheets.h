#pragma once

#include "pagecascade.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <utility>

namespace PageImportPrivate {

// A name as the import's messages show it: in quotes, control characters
// escaped.
QString quoted(const QString &name);

// The style sheets of one page gathered into a cascade: its style elements
// and style attributes, and the sheets it links or imports where their
// address is a relative path to a file in the page's folder or below it
// (through links too), read by the rules of scheme files (saferead.h). No
// address can make it open anything else, nor anything on the network.
class PageSheets
{
public:
    // `folder` is canonical; empty: no linked sheet is read.
    explicit PageSheets(QString folder) : m_folder(std::move(folder)) {}

    // The page's text: a style sheet, or HTML whose styles are read in the
    // document's order.
    void addPage(const QByteArray &bytes, bool isCss);

    const Cascade &cascade() const { return m_cascade; }
    // One German line per style sheet that was not read, with the reason.
    const QStringList &skipped() const { return m_skipped; }

private:
    void addSheetText(const QString &css, const QString &sheetFolder, int depth);
    void addLinked(const QString &address, const QString &from, int depth);
    void skip(const QString &href, const QString &why);
    QString localFile(const QString &href, const QString &from) const;

    Cascade m_cascade;
    QStringList m_skipped;
    QString m_folder;
    QSet<QString> m_visited;
    int m_linked = 0;
};

} // namespace PageImportPrivate
