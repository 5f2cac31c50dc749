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
    const size_t capacity = std::bit_ceil(std::max<size_t>(count * 2, 16));
    const size_t mask = capacity - 1;
    const int homeBits = std::countr_zero(capacity);

    // Frames in order of their home slot, and in file order within one home: a stable radix
    // sort on the home slot, eleven bits a pass. The items carry the hash, so placing them and
    // telling keys apart reads the frames themselves only where two hashes are equal.
    struct Item
    {
        size_t hash;
        size_t frame;
    };
    std::vector<Item> order(count);
    for (size_t n = 0; n < count; ++n)
        order[n] = Item{frames[n].key.hash, n};
    std::vector<Item> scratch(count);
    constexpr int kDigitBits = 11;
    std::vector<size_t> start((size_t(1) << kDigitBits) + 1);
    for (int shift = 0; shift < homeBits; shift += kDigitBits) {
        const auto digit = [shift, mask](const Item& item) {
            return ((item.hash & mask) >> shift) & ((size_t(1) << kDigitBits) - 1);
        };
        std::fill(start.begin(), start.end(), 0);
        for (const Item& item : order)
            ++start[digit(item) + 1];
        for (size_t d = 1; d < start.size(); ++d)
            start[d] += start[d - 1];
        for (const Item& item : order)
            scratch[start[digit(item)]++] = item;
        order.swap(scratch);
    }
    scratch = {};

    // Walk the homes in ascending order: every key goes to the first free slot at or after its
    // home, which is where putting it would have put it. Frames that a later frame of the same
    // key replaced or deleted are marked dead (value nullptr).
    m_slots.assign(capacity, Slot{});
    qsizetype superseded = 0;
    size_t next = 0; // first slot after the occupied run filled last
    struct Key
    {
        size_t hash;
        size_t latest; // frame number; its value is nullptr while the key is deleted
    };
    std::vector<Key> keys; // the distinct keys of one home, in order of their first frame
    const auto place = [&](size_t home, const Key& key) {
        size_t slot = std::max(home, next);
        while (slot < capacity && m_slots[slot].entry != kEmpty)
            ++slot;
        if (slot >= capacity) { // wraps round to the start of the table
            slot = 0;
            while (m_slots[slot].entry != kEmpty)
                ++slot;
        } else {
            next = slot + 1;
        }
        m_slots[slot] = Slot{quint32(key.hash), quint32(key.latest + 1)};
    };
    for (size_t at = 0; at < count;) {
        const size_t home = order[at].hash & mask;
        keys.clear();
        for (; at < count && (order[at].hash & mask) == home; ++at) {
            const Item item = order[at];
            Entry& frame = frames[item.frame];
            auto same = std::find_if(keys.begin(), keys.end(), [&](const Key& k) {
                return k.hash == item.hash && frames[k.latest].key == frame.key;
            });
            if (same == keys.end()) {
                keys.push_back({item.hash, item.frame}); // a first frame that deletes stays dead
                continue;
            }
            Entry& before = frames[same->latest];
            if (before.value) {
                ++superseded;
                before.value = nullptr;
            }
            same->latest = item.frame;
        }
        for (const Key& key : keys)
            if (frames[key.latest].value)
                place(home, key);
    }

    // Keep the live frames, in file order, and point the slots at their new places.
    std::vector<quint32> moved(count);
    size_t live = 0;
    for (size_t n = 0; n < count; ++n) {
        if (!frames[n].value)
            continue;
        moved[n] = quint32(live);
        frames[live++] = frames[n];
    }
    frames.resize(live);
    for (Slot& slot : m_slots)
        if (slot.entry != kEmpty)
            slot.entry = moved[slot.entry - 1] + 1;
    m_entries = std::move(frames);
    m_live = qsizetype(live);
    m_used = m_live;
    return superseded;
}
