#include "ApiReply.h"

#include <QJsonDocument>

ApiReply::ApiReply(int status, QJsonObject body) : m_status(status), m_body(std::move(body))
{
    m_body.insert(QStringLiteral("status"), status);
}

ApiReply ApiReply::message(int status, const QString &message, const QJsonObject &extra)
{
    QJsonObject body = extra;
    body.insert(QStringLiteral("message"), message);
    return ApiReply(status, body);
}

ApiReply ApiReply::list(const QJsonArray &rows)
{
    if (rows.isEmpty())
        return message(404, QStringLiteral("No Records Found"));
    return message(200, QStringLiteral("DATA FETCHED SUCCESSFULLY"),
                   QJsonObject{{QStringLiteral("data"), rows}});
}

QByteArray ApiReply::toJson() const
{
    return QJsonDocument(m_body).toJson(QJsonDocument::Compact);
}
