#include "AnswerBytes.h"

#include "ApiReply.h"
#include "Gzip.h"

AnswerBytes::AnswerBytes(int status, QByteArray json) : m_status(status), m_json(std::move(json)) {}

AnswerBytes::AnswerBytes(const ApiReply &reply) : AnswerBytes(reply.status(), reply.toJson()) {}

const QByteArray &AnswerBytes::gzip() const
{
    std::call_once(m_gzipOnce, [this] { m_gzip = Gzip::compress(m_json); });
    return m_gzip;
}

std::shared_ptr<const AnswerBytes> AnswerBytes::withRowsAdded(const QByteArray &rows) const
{
    if (m_status != 200 || !m_json.startsWith("{\"data\":[{") || !rows.startsWith('[') || !rows.endsWith(']'))
        return nullptr;
    // The rows end at the last "]," before "message": a JSON string never holds an unescaped quote.
    const qsizetype close = m_json.lastIndexOf("],\"message\":");
    if (close < 0)
        return nullptr;
    if (rows.size() == 2) // "[]"
        return std::make_shared<const AnswerBytes>(m_status, m_json);
    QByteArray json;
    json.reserve(m_json.size() + rows.size());
    json.append(m_json.constData(), close).append(',').append(rows.constData() + 1, rows.size() - 2);
    json.append(m_json.constData() + close, m_json.size() - close);
    return std::make_shared<const AnswerBytes>(m_status, std::move(json));
}
