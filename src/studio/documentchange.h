#pragma once

#include "schemedocument.h"

#include <QUndoCommand>

class SchemeModel;

// One change of the document on the undo stack: the whole document before
// and after, so that every kind of change (a colour, an option, a scheme
// opened from a preset) undoes the same way. Changes of the same field in a
// row, as typing makes them, merge into one step.
class DocumentChange : public QUndoCommand
{
public:
    // `field` names what changed ("Face", "width"); an empty one never merges.
    DocumentChange(SchemeModel &model, const SchemeDocument &after, const QString &text, const QString &field = {});

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand *other) override;

private:
    SchemeModel &m_model;
    SchemeDocument m_before;
    SchemeDocument m_after;
    QString m_field;
};
