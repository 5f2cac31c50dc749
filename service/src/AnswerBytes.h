#pragma once

#include <QByteArray>
#include <atomic>
#include <memory>
#include <mutex>

class ApiReply;

// One answer as it goes on the wire: status and JSON bytes, and the same bytes
// gzip-compressed, made on first use and then kept. Immutable apart from that
// one-time compression, so one instance is shared by every request it answers.
class AnswerBytes
{
public:
    AnswerBytes(int status, QByteArray json);
    explicit AnswerBytes(const ApiReply& reply);

    int status() const { return m_status; }
    // This list answer ({"data":[...],...}) with the rows of `rows`, a JSON array, added after its
    // own; nullptr when this is not a list answer with rows.
    std::shared_ptr<const AnswerBytes> withRowsAdded(const QByteArray& rows) const;
    const QByteArray& json() const { return m_json; }
    // Thread-safe; the first caller compresses, later ones get the kept bytes. A list answer made
    // by withRowsAdded() from one already compressed compresses only the rows it added.
    const QByteArray& gzip() const;
    // Answers smaller than this go out plain: gzip would save next to nothing.
    static constexpr qsizetype minGzipSize = 1024;
    bool worthCompressing() const { return m_json.size() >= minGzipSize; }
    // The bytes this answer holds in memory: its buffers as allocated, the gzip copy included once
    // made; until then that copy is counted ahead at a quarter of the plain bytes (lists shrink to
    // about a thirteenth, and the copy is held twice: as pieces to go on from and whole).
    // Never waits for a compression under way.
    qsizetype heldBytes() const;

private:
    // A list answer's bytes up to its rows' closing bracket, compressed: gzip pieces ending with a
    // sync flush (Gzip::piece), and the CRC-32 and size of the plain bytes they hold.
    struct CompressedRows
    {
        QByteArray pieces;
        quint32 crc;
        qsizetype plainSize;
    };
    // Where a list answer's rows end (its "]" before "message"), or -1.
    qsizetype rowsEnd() const;
    qsizetype plainHeld() const;
    void compress() const;

    int m_status;
    QByteArray m_json;
    mutable std::mutex m_gzipMutex;
    // Of the answer this one was extended from, when that one had been compressed by then; let go
    // once this one is compressed.
    mutable std::shared_ptr<const CompressedRows> m_rowsBefore;
    qsizetype m_rowsBeforeBytes = 0;
    // What the gzip copy holds once made, else -1.
    mutable std::atomic<qsizetype> m_compressedBytes{-1};
    mutable bool m_compressed = false;
    mutable std::shared_ptr<const CompressedRows> m_rows;
    mutable QByteArray m_gzip;
};
