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
