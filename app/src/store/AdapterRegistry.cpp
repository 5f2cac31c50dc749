/*
 * Keeps record adapters in an array indexed by type id and in a vector in registration order. A
 * lookup by id indexes the array, while a lookup by record kind scans the vector.
 */
#include "store/AdapterRegistry.h"

#include "store/BoxError.h"

void AdapterRegistry::registerAdapter(std::shared_ptr<const TypeAdapter> adapter)
{
    if (!adapter)
        throw BoxError(BoxError::Kind::Usage, QStringLiteral("No adapter given."));
    const int id = adapter->typeId();
    if (id > kMaxTypeId)
        throw BoxError(
            BoxError::Kind::Usage,
            QStringLiteral("TypeId %1 not allowed. Type ids must be between 0 and %2.").arg(id).arg(kMaxTypeId));
    if (const auto& existing = m_byId[size_t(id)]) {
        // An equal adapter under the same id changes nothing; a different adapter for a taken id
        // throws.
        if (*existing == *adapter)
            return;
        throw BoxError(BoxError::Kind::Usage, QStringLiteral("There is already a TypeAdapter for typeId %1.").arg(id));
    }
    // Checked after the id, so one record kind can never be registered under two ids.
    if (findFor(adapter->recordType()))
        throw BoxError(BoxError::Kind::Usage, QStringLiteral("This record kind already has an adapter."));
    m_byId[size_t(id)] = adapter;
    m_ordered.push_back(std::move(adapter));
}

const TypeAdapter* AdapterRegistry::findFor(std::type_index kind) const
{
    for (const auto& adapter : m_ordered)
        if (adapter->recordType() == kind)
            return adapter.get();
    return nullptr;
}
