#include "store/BoxIndex.h"

#include <algorithm>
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

qsizetype BoxIndex::build(std::vector<Entry>&& frames)
{
    clear();
    const size_t count = frames.size();
    // Every frame takes at most one slot, so the table stays at most half full without growing.
    const size_t capacity = std::bit_ceil(std::max<size_t>(count * 2, 16));
    const size_t mask = capacity - 1;
    m_slots.assign(capacity, Slot{});

    // One probe per frame, in file order. The slots point into frames; a frame that a later one
    // replaces or deletes is marked dead (value nullptr), and so is every deletion frame.
    qsizetype superseded = 0;
    size_t dead = 0;
    for (size_t n = 0; n < count; ++n) {
        Entry& frame = frames[n];
        const quint32 tag = quint32(frame.key.hash);
        size_t removed = capacity; // first slot left by a deletion on the way
        size_t i = frame.key.hash & mask;
        for (;; i = (i + 1) & mask) {
            const Slot& slot = m_slots[i];
            if (slot.entry == kEmpty)
                break;
            if (slot.entry == kRemoved) {
                if (removed == capacity)
                    removed = i;
                continue;
            }
            if (slot.hash == tag && frames[slot.entry - 1].key == frame.key)
                break;
        }
        Slot& slot = m_slots[i];
        if (slot.entry != kEmpty) { // the key is there: this frame replaces or deletes it
            frames[slot.entry - 1].value = nullptr;
            ++dead;
            ++superseded;
            if (frame.value) {
                slot.entry = quint32(n + 1);
            } else {
                slot.entry = kRemoved;
                ++dead;
            }
        } else if (!frame.value) { // deletes a key that is not there
            ++dead;
        } else {
            m_slots[removed == capacity ? i : removed] = Slot{tag, quint32(n + 1)};
        }
    }

    if (dead == 0) { // the usual case: every frame is a key of its own, and the slots are final
        m_entries = std::move(frames);
        m_live = qsizetype(count);
        m_used = m_live;
        return superseded;
    }
    // Keep the live frames, in file order, and place them anew.
    size_t live = 0;
    for (size_t n = 0; n < count; ++n)
        if (frames[n].value)
            frames[live++] = frames[n];
    frames.resize(live);
    m_entries = std::move(frames);
    rebuild(qsizetype(live) * 2);
    return superseded;
}
