#include "documentchange.h"

#include "schememodel.h"

namespace {

// Every document change shares one id; mergeWith decides by the field.
constexpr int documentChangeId = 0x4b574d;

} // namespace

DocumentChange::DocumentChange(SchemeModel &model, const SchemeDocument &after, const QString &text,
                               const QString &field)
    : QUndoCommand(text)
    , m_model(model)
    , m_before(model.document())
    , m_after(after)
    , m_field(field)
{
}

void DocumentChange::undo()
{
    m_model.setDocument(m_before);
}

void DocumentChange::redo()
{
    m_model.setDocument(m_after);
}

int DocumentChange::id() const
{
    return documentChangeId;
}

bool DocumentChange::mergeWith(const QUndoCommand *other)
{
    const auto *next = static_cast<const DocumentChange *>(other);
    if (m_field.isEmpty() || next->m_field != m_field)
        return false;
    m_after = next->m_after;
    // A run of edits that ends where it began leaves nothing to undo.
    setObsolete(m_after == m_before);
    return true;
}
