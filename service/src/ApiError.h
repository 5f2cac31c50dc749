#pragma once

#include <QString>
#include <stdexcept>

// Thrown by handlers to end a request with a status and a JSON message,
// e.g. a missing parameter (400) or an unknown gym or record (404).
class ApiError : public std::runtime_error
{
public:
    ApiError(int status, const QString& message)
        : std::runtime_error(message.toStdString())
        , m_status(status)
        , m_message(message)
    {}

    int status() const { return m_status; }
    const QString& message() const { return m_message; }

private:
    int m_status;
    QString m_message;
};
