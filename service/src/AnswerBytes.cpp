/*
 * Builds the gzip form of an answer on first request and keeps it. For a 200 list answer,
 * compression is split at the rows' closing bracket: the rows become flush-ended pieces and the
 * tail becomes a final piece, joined into one gzip member with their CRCs combined.
 * withRowsAdded() places new rows before that bracket and hands the new answer the old one's
 * compressed rows, so its compress() only compresses the added bytes. heldBytes() gives exact
 * memory once compressed and an estimate before that.
 */
#include "AnswerBytes.h"

#include "ApiReply.h"
#include "Gzip.h"

#include <algorithm>

AnswerBytes::AnswerBytes(int status, QByteArray json)
    : m_status(status)
    , m_json(std::move(json))
{}

AnswerBytes::AnswerBytes(const ApiReply& reply)
    : AnswerBytes(reply.status(), reply.toJson())
{}

const QByteArray& AnswerBytes::gzip() const
{
    std::lock_guard lock(m_gzipMutex);
    if (!m_compressed) {
        compress();
        m_compressed = true;
        // The size is stored with release ordering after m_gzip and m_rows are set, because
        // heldBytes() reads it without the mutex and sees -1 until then.
        m_compressedBytes.store(m_gzip.capacity() + (m_rows ? m_rows->pieces.capacity() : 0),
                                std::memory_order_release);
    }
    return m_gzip;
}

qsizetype AnswerBytes::plainHeld() const
{
    // Bytes not owned (QByteArray::fromRawData) report no capacity.
    return std::max(m_json.capacity(), m_json.size());
}

qsizetype AnswerBytes::heldBytes() const
{
    const qsizetype compressed = m_compressedBytes.load(std::memory_order_acquire);
    if (compressed >= 0)
        return plainHeld() + compressed;
    // Estimate before compression, for example a 4,000-byte answer with no inherited rows: 4,000 +
    // 0 + 1,000 = 5,000.
    return plainHeld() + m_rowsBeforeBytes + (worthCompressing() ? m_json.size() / 4 : 0);
}

qsizetype AnswerBytes::rowsEnd() const
{
    if (m_status != 200 || !m_json.startsWith("{\"data\":[{"))
        return -1;
    // The rows end at the last "]," before "message": a JSON string never holds an unescaped quote.
    return m_json.lastIndexOf("],\"message\":");
}

void AnswerBytes::compress() const
{
    const qsizetype end = rowsEnd();
    if (end < 0) {
        m_gzip = Gzip::compress(m_json);
        return;
    }
    // The rows in pieces that a longer list can go on from, then the rest of the answer.
    const QByteArrayView json(m_json);
    CompressedRows rows;
    // The inherited pieces may be used only when they cover a prefix of these bytes.
    // withRowsAdded() copies the old answer up to its bracket unchanged, so that prefix is
    // identical.
    if (m_rowsBefore && m_rowsBefore->plainSize <= end) {
        const QByteArrayView added = json.sliced(m_rowsBefore->plainSize, end - m_rowsBefore->plainSize);
        const QByteArray piece = Gzip::piece(added, json.first(m_rowsBefore->plainSize), false);
        // Kept for as long as the answer: no room to grow.
        rows.pieces.reserve(m_rowsBefore->pieces.size() + piece.size());
        rows.pieces.append(m_rowsBefore->pieces).append(piece);
        rows.crc = Gzip::crcJoined(m_rowsBefore->crc, Gzip::crc(added), added.size());
    } else {
        rows.pieces = Gzip::piece(json.first(end), {}, false);
        rows.crc = Gzip::crc(json.first(end));
    }
    rows.plainSize = end;
    const QByteArrayView rest = json.sliced(end);
    m_gzip = Gzip::member(rows.pieces + Gzip::piece(rest, json.first(end), true),
                          Gzip::crcJoined(rows.crc, Gzip::crc(rest), rest.size()), json.size());
    m_rows = std::make_shared<const CompressedRows>(std::move(rows));
    // Once this answer has its own pieces, the reference to the older answer's pieces is no longer
    // needed.
    m_rowsBefore.reset();
}

std::shared_ptr<const AnswerBytes> AnswerBytes::withRowsAdded(const QByteArray& rows) const
{
    const qsizetype close = rowsEnd();
    if (close < 0 || !rows.startsWith('[') || !rows.endsWith(']'))
        return nullptr;
    QByteArray json;
    json.reserve(m_json.size() + rows.size());
    json.append(m_json.constData(), close);
    // For example, {"data":[{a}],"message":…} with rows [{b}] becomes
    // {"data":[{a},{b}],"message":…}.
    if (rows.size() > 2) // not "[]"
        json.append(',').append(rows.constData() + 1, rows.size() - 2);
    json.append(m_json.constData() + close, m_json.size() - close);
    auto extended = std::make_shared<AnswerBytes>(m_status, std::move(json));
    // Taken because compress() writes m_rows under this same mutex.
    std::lock_guard lock(m_gzipMutex);
    extended->m_rowsBefore = m_rows;
    extended->m_rowsBeforeBytes = m_rows ? m_rows->pieces.capacity() : 0;
    return extended;
}
