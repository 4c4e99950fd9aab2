#pragma once

#include "schemedocument.h"

#include <QString>

class DialogHost;

// "Im Browser ansehen": the demo page of a document in a folder of this
// run's own, handed to the desktop's browser. The folder is made at the
// first showing and goes with this object, and the run.
class BrowserPreview
{
public:
    BrowserPreview() = default;
    BrowserPreview(const BrowserPreview &) = delete;
    BrowserPreview &operator=(const BrowserPreview &) = delete;
    ~BrowserPreview();

    // Writes the page and opens it; a folder or page that cannot be written
    // throws KolbrinError, a missing browser is told through `dialogs`.
    void show(const SchemeDocument &document, DialogHost &dialogs);

    // "Auf eigener Seite ansehen": a copy of the author's page `pageFile`
    // with the document's rules and a base to the page's folder
    // (ownpage.h), written into the same folder and opened as the demo page
    // is. The page itself is only read. A page that cannot be read or take
    // the rules throws KolbrinError before anything is written.
    void showOwnPage(const QString &pageFile, const SchemeDocument &document, DialogHost &dialogs);

    // Empty before the first showing.
    const QString &folder() const { return m_folder; }

private:
    // Writes `bytes` as `name` into the folder, made first where it is not
    // yet, and hands the page to the browser.
    void open(const QString &name, const QByteArray &bytes, const QString &caption, DialogHost &dialogs);

    QString m_folder;
};
