#pragma once

#include "store/TypeAdapter.h"

#include <QHash>

#include <array>
#include <memory>
#include <typeindex>
#include <vector>

// The record adapters known to the store, by type id and by record kind.
class AdapterRegistry
{
public:
    static constexpr int kMaxTypeId = 223;

    // Throws BoxError when the type id is above 223 or taken by another record kind.
    // Registering the same kind under the same id again changes nothing.
    void registerAdapter(std::shared_ptr<const TypeAdapter> adapter);

    const TypeAdapter* find(quint8 typeId) const { return typeId <= kMaxTypeId ? m_byId[typeId].get() : nullptr; }
    const TypeAdapter* findFor(std::type_index kind) const;
    template <class T>
    const TypeAdapter* adapterFor() const
    {
        return findFor(typeid(T));
    }

    // The adapters in the order they were registered.
    const std::vector<std::shared_ptr<const TypeAdapter>>& adapters() const { return m_ordered; }

private:
    std::array<std::shared_ptr<const TypeAdapter>, kMaxTypeId + 1> m_byId;
    std::vector<std::shared_ptr<const TypeAdapter>> m_ordered;
};
