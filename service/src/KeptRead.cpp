/*
 * Keeps a per-thread stack of live KeptRead objects. Each constructor pushes itself and each
 * destructor restores the one it replaced, so nested reads must end in reverse order. The static
 * rows() and versions() look only at the innermost one.
 */
#include "KeptRead.h"

namespace {

thread_local KeptRead* t_read = nullptr;

} // namespace

KeptRead::KeptRead(const GymVersion::Versions& versions, Database::ListWindow window)
    : m_versions(versions)
    , m_window(std::move(window))
    , m_previous(t_read)
{
    t_read = this;
}

KeptRead::~KeptRead()
{
    t_read = m_previous;
}

JsonRows KeptRead::rows(Database& db, const QString& sql, const QVariantList& values,
                        const Database::RevealedColumn& revealed)
{
    // Outside a kept read the statement is read with no window, and nothing is noted.
    if (!t_read)
        return db.rowsText(sql, values, revealed).rows;
    t_read->m_read = db.rowsText(sql, values, revealed, t_read->m_window);
    return t_read->m_read.rows;
}

const GymVersion::Versions* KeptRead::versions()
{
    return t_read ? &t_read->m_versions : nullptr;
}
