#pragma once

#include "store/AdapterRegistry.h"
#include "store/BoxIndex.h"
#include "store/BoxKey.h"
#include "store/BoxKeyView.h"
#include "store/BoxLock.h"
#include "store/BoxValue.h"
#include "store/FrameScanner.h"
#include "store/StoreResult.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

// One box: an append-only file of frames (N.cask) held under an exclusive lock (N.lock),
// with an in-memory index from key to value. Writes change the index at once and are on disk
// when put() returns; a failed write is undone in the index and cut off the file.
//
// Values stay as their encoded bytes (the file's own bytes: the file as mapped at opening, then
// one block per write) and are decoded when asked for: opening a large file costs mapping it and
// one pass that checks each frame's checksum and indexes it.
//
// A box whose file can no longer be written (its replacement after a compaction failed and it
// could not be reopened) stays readable, refuses every later write with the cause, and says so
// through StoreAlert.
class Box
{
public:
    // Compaction runs after a write when more than this many entries are superseded ...
    static constexpr int kCompactionThreshold = 60;
    // ... and they exceed this share of the live keys.
    static constexpr double kCompactionRatio = 0.15;

    struct OpenReport
    {
        bool restoredCompacted = false; // N.caskc was moved into place
        bool droppedCompaction = false; // a half-built N.caskc was deleted
        bool recovered = false;         // a damaged tail was cut off
        qint64 cutAt = -1;              // where, when recovered
        qint64 frames = 0;              // good frames read
    };

    Box(const QString& name, const AdapterRegistry& registry);
    ~Box();
    Box(const Box&) = delete;
    Box& operator=(const Box&) = delete;

    // Opens the box in directory; throws BoxError (kind Locked when another process holds it).
    void open(const QString& directory);
    void close();
    bool isOpen() const { return m_lock.isHeld(); }
    // Why writes are refused; empty while the box can be written.
    QString unwritableReason() const { return m_unwritable; }

    QString name() const { return m_name; }
    QString filePath() const;
    QString compactPath() const;
    QString lockPath() const;
    const OpenReport& openReport() const { return m_report; }
    int supersededCount() const { return m_superseded; }

    int length() const { return int(m_index.size()); }
    bool isEmpty() const { return m_index.isEmpty(); }
    bool containsKey(const BoxKey& key) const;
    QList<BoxKey> keys() const; // in key order
    std::optional<BoxValue> get(const BoxKey& key) const;
    QList<BoxValue> values() const; // in key order

    StoreResult put(const BoxKey& key, const BoxValue& value);
    StoreResult putAll(const QList<std::pair<BoxKey, BoxValue>>& entries);
    StoreResult clear();

    template <class T>
    StoreResult putRecord(const BoxKey& key, const T& record)
    {
        const TypeAdapter* adapter = m_registry.adapterFor<T>();
        if (!adapter)
            return StoreResult::failure(
                QStringLiteral("Cannot write, unknown type. Did you forget to register an adapter?"));
        return put(key, BoxValue::fromRecord(adapter->typeId(), std::any(record)));
    }

    template <class T>
    std::optional<T> getAs(const BoxKey& key) const
    {
        const std::optional<BoxValue> value = get(key);
        if (const T* record = value ? value->template recordAs<T>() : nullptr)
            return *record;
        return std::nullopt;
    }

    // The values of kind T, in key order; values of another kind are left out.
    template <class T>
    QList<T> valuesAs() const
    {
        QList<T> out;
        for (const BoxValue& value : values())
            if (const T* record = value.template recordAs<T>())
                out.append(*record);
        return out;
    }

private:
    using Entry = BoxIndex::Entry; // its bytes lie inside one of m_blocks

    void indexFrame(BoxKeyView key, QByteArrayView value, qint64 offset, quint32 length);
    FrameScanner::Result loadBlock(QByteArray bytes); // replaces the index with the frames of bytes
    void loadFile();                                  // reads N.cask into the index, cutting a damaged tail
    void releaseMapping();
    void markUnwritable(const QString& why);
    StoreResult refuseWrite() const;
    std::optional<BoxValue> decode(const Entry& entry) const;
    const std::vector<BoxKeyView>& orderedKeys() const;
    void compactIfNeeded();
    void compact();
    void openForWriting(qint64 position);
    void resetState();

    QString m_name;
    QString m_directory;
    const AdapterRegistry& m_registry;
    BoxLock m_lock;
    QFile m_file;                    // N.cask, for writing
    std::unique_ptr<QFile> m_mapped; // N.cask as mapped at opening, while the index points into it
    qint64 m_writePos = 0;           // end of the last good frame
    BoxIndex m_index;
    std::vector<QByteArray> m_blocks; // bytes the index points into; never changed once added
    int m_superseded = 0;
    bool m_compacting = false;
    bool m_compactionFailed = false; // not tried again until the next opening
    QString m_unwritable;
    OpenReport m_report;
    mutable std::vector<BoxKeyView> m_order;
    mutable bool m_orderValid = false;
};
