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

    // Empty before the first showing.
    const QString &folder() const { return m_folder; }

private:
    QString m_folder;
};
