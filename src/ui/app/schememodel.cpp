/*
 * Holds the window's current scheme document. Every setter builds a whole new document and passes
 * it to setDocument, which compares it with the old one and emits changed only when they differ.
 */
#include "schememodel.h"

SchemeModel::SchemeModel(QObject *parent)
    : QObject(parent)
{
}

void SchemeModel::setDocument(const SchemeDocument &document)
{
    if (document == m_document)
        return;
    m_document = document;
    emit changed();
}

void SchemeModel::setColors(const TColorScheme &colors)
{
    setDocument({colors, m_document.options});
}

void SchemeModel::setColor(TColorRole role, TColor color)
{
    SchemeDocument document = m_document;
    document.colors[role] = color;
    setDocument(document);
}

void SchemeModel::setOptions(const SchemeOptions &options)
{
    setDocument({m_document.colors, options});
}
