#pragma once

#include "store/BoxKeyView.h"

#include <QtGlobal>

#include <optional>
#include <vector>

// The in-memory index of one box: key -> where its value lies.
// A flat open-addressing table of (hash, position) pairs over a vector of entries: building it for
// a file of many frames makes no allocation per frame and touches little memory per insert.
class BoxIndex
{
public:
    struct Entry
    {
        BoxKeyView key;
        const char* value = nullptr; // encoded value bytes
        quint32 valueSize = 0;
        quint32 frameLength = 0;
        qint64 frameOffset = 0; // in N.cask
    };

    qsizetype size() const { return m_live; }
    bool isEmpty() const { return m_live == 0; }
    void clear();
    void reserve(qsizetype keys);

    const Entry* find(const BoxKeyView& key) const;
    // Sets the entry of entry.key; returns the entry it replaced, if any.
    std::optional<Entry> put(const Entry& entry);
    // Removes key; returns the entry it had, if any.
    std::optional<Entry> remove(const BoxKeyView& key);

    // Replaces the index by the outcome of the frames of a whole file, in file order (a frame
    // whose value is nullptr deletes its key): the same as putting and removing them one by
    // one, with the table sized once and the frames kept where they are unless some died.
    // Returns how many frames replaced or removed a key that was there.
    qsizetype build(std::vector<Entry>&& frames);

    template <class F>
    void forEach(F&& f) const
    {
        for (const Entry& e : m_entries)
            if (e.value)
                f(e);
    }

private:
    static constexpr quint32 kEmpty = 0;
    static constexpr quint32 kRemoved = 0xFFFFFFFFu;

    struct Slot
    {
        quint32 hash = 0;
        quint32 entry = kEmpty; // entry position + 1, kEmpty or kRemoved
    };

    qsizetype findSlot(const BoxKeyView& key) const; // -1 when absent
    void rebuild(qsizetype capacity);

    std::vector<Slot> m_slots;    // size is a power of two, or 0
    std::vector<Entry> m_entries; // in insertion order; removed ones have value == nullptr
    qsizetype m_live = 0;
    qsizetype m_used = 0; // slots not empty (live or removed)
};
