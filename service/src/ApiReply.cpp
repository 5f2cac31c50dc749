#include "ApiReply.h"

#include <QJsonDocument>

ApiReply::ApiReply(int status, QJsonObject body)
    : m_status(status)
    , m_body(std::move(body))
{
    m_body.insert(QStringLiteral("status"), status);
}

ApiReply ApiReply::message(int status, const QString& message, const QJsonObject& extra)
{
    QJsonObject body = extra;
    body.insert(QStringLiteral("message"), message);
    return ApiReply(status, body);
}

ApiReply ApiReply::list(const QJsonArray& rows)
{
    if (rows.isEmpty())
        return message(404, QStringLiteral("No Records Found"));
    return message(200, QStringLiteral("DATA FETCHED SUCCESSFULLY"), QJsonObject{{QStringLiteral("data"), rows}});
}

ApiReply ApiReply::list(const JsonRows& rows)
{
    if (rows.count == 0)
        return message(404, QStringLiteral("No Records Found"));
    ApiReply reply = message(200, QStringLiteral("DATA FETCHED SUCCESSFULLY"));
    reply.m_rawData = rows.array;
    return reply;
}

QByteArray ApiReply::toJson() const
{
    const QByteArray text = QJsonDocument(m_body).toJson(QJsonDocument::Compact);
    if (m_rawData.isEmpty())
        return text;
    // The body always has keys, so "{" is followed by a key: "data" goes first. Built in one
    // buffer, as a long list is copied once only.
    QByteArray out;
    out.reserve(text.size() + m_rawData.size() + 8);
    out.append('{').append("\"data\":").append(m_rawData).append(',').append(text.constData() + 1, text.size() - 1);
    return out;
}
