#include "store/BoxIndex.h"

#include <bit>

void BoxIndex::clear()
{
    m_slots.clear();
    m_entries.clear();
    m_live = 0;
    m_used = 0;
}

void BoxIndex::reserve(qsizetype keys)
{
    const qsizetype wanted = qsizetype(std::bit_ceil(quint64(std::max<qsizetype>(keys, 4)) * 2));
    if (wanted > qsizetype(m_slots.size()))
        rebuild(wanted);
    m_entries.reserve(size_t(keys));
}

qsizetype BoxIndex::findSlot(const BoxKeyView& key) const
{
    if (m_slots.empty())
        return -1;
    const size_t mask = m_slots.size() - 1;
    const quint32 tag = quint32(key.hash);
    for (size_t i = key.hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = m_slots[i];
        if (slot.entry == kEmpty)
            return -1;
        if (slot.entry != kRemoved && slot.hash == tag && m_entries[slot.entry - 1].key == key)
            return qsizetype(i);
    }
}

const BoxIndex::Entry* BoxIndex::find(const BoxKeyView& key) const
{
    const qsizetype slot = findSlot(key);
    return slot < 0 ? nullptr : &m_entries[m_slots[size_t(slot)].entry - 1];
}

std::optional<BoxIndex::Entry> BoxIndex::put(const Entry& entry)
{
    if ((m_used + 1) * 2 > qsizetype(m_slots.size()))
        rebuild(std::max<qsizetype>(16, m_live * 4));
    // One probe finds the key or the place for it.
    const size_t mask = m_slots.size() - 1;
    const quint32 tag = quint32(entry.key.hash);
    size_t free = m_slots.size();
    size_t i = entry.key.hash & mask;
    for (;; i = (i + 1) & mask) {
        const Slot& slot = m_slots[i];
        if (slot.entry == kEmpty)
            break;
        if (slot.entry == kRemoved) {
            if (free == m_slots.size())
                free = i;
            continue;
        }
        if (slot.hash == tag && m_entries[slot.entry - 1].key == entry.key) {
            Entry& current = m_entries[slot.entry - 1];
            const Entry previous = current;
            current.value = entry.value;
            current.valueSize = entry.valueSize;
            current.frameLength = entry.frameLength;
            current.frameOffset = entry.frameOffset; // the key keeps pointing where it first did
            return previous;
        }
    }
    if (free == m_slots.size()) {
        free = i;
        ++m_used;
    }
    m_entries.push_back(entry);
    m_slots[free] = Slot{tag, quint32(m_entries.size())};
    ++m_live;
    return std::nullopt;
}

std::optional<BoxIndex::Entry> BoxIndex::remove(const BoxKeyView& key)
{
    const qsizetype slot = findSlot(key);
    if (slot < 0)
        return std::nullopt;
    Entry& current = m_entries[m_slots[size_t(slot)].entry - 1];
    const Entry previous = current;
    current.value = nullptr;
    m_slots[size_t(slot)].entry = kRemoved;
    --m_live;
    return previous;
}

void BoxIndex::rebuild(qsizetype capacity)
{
    capacity = qsizetype(std::bit_ceil(quint64(std::max<qsizetype>(capacity, 16))));
    std::vector<Entry> live;
    live.reserve(std::max(m_entries.capacity(), size_t(m_live)));
    for (const Entry& e : m_entries)
        if (e.value)
            live.push_back(e);
    m_entries = std::move(live);
    m_slots.assign(size_t(capacity), Slot{});
    const size_t mask = size_t(capacity) - 1;
    for (size_t n = 0; n < m_entries.size(); ++n) {
        size_t i = m_entries[n].key.hash & mask;
        while (m_slots[i].entry != kEmpty)
            i = (i + 1) & mask;
        m_slots[i] = Slot{quint32(m_entries[n].key.hash), quint32(n + 1)};
    }
    m_live = qsizetype(m_entries.size());
    m_used = m_live;
}
