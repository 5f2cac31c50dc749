#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include "JsonRows.h"

// One answer of the service: an HTTP status and the JSON object sent as body.
// The body always repeats the status under "status" as a number.
class ApiReply
{
public:
    ApiReply(int status, QJsonObject body);

    // {"status":status,"message":message} plus any extra keys.
    static ApiReply message(int status, const QString& message, const QJsonObject& extra = {});
    // A list read: 200 "DATA FETCHED SUCCESSFULLY" with the rows, or 404 when there is nothing.
    static ApiReply list(const QJsonArray& rows);
    static ApiReply list(const JsonRows& rows);

    int status() const { return m_status; }
    const QJsonObject& body() const { return m_body; }
    // A list's rows as a JSON array text (list(JsonRows) only; empty otherwise).
    const QByteArray& listRows() const { return m_rawData; }
    QByteArray toJson() const;

private:
    int m_status;
    QJsonObject m_body;
    // A list's "data" already written as JSON text, spliced in by toJson().
    QByteArray m_rawData;
};
