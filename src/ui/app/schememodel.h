#pragma once

#include "schemedocument.h"

#include <QObject>

// The scheme the window works on: one document, colours and options. Every
// command reads and writes it here; the swatches, the preview shapes and the
// code of today's browsers only show it and follow `changed`. StoredScheme
// stays what New scheme and Load scheme last brought; this is the screen.
class SchemeModel : public QObject
{
    Q_OBJECT

public:
    explicit SchemeModel(QObject *parent = nullptr);

    const SchemeDocument &document() const { return m_document; }
    const TColorScheme &colors() const { return m_document.colors; }
    const SchemeOptions &options() const { return m_document.options; }
    TColor color(TColorRole role) const { return m_document.colors[role]; }

    // Each emits `changed` once, and only when something differs.
    void setDocument(const SchemeDocument &document);
    void setColors(const TColorScheme &colors);
    void setColor(TColorRole role, TColor color);
    void setOptions(const SchemeOptions &options);

signals:
    void changed();

private:
    SchemeDocument m_document;
};
