#pragma once

#include <QString>

#include <stdexcept>

// A request that failed below HTTP (no connection, an unreadable answer, a body that is not a JSON
// object). The message is the cause's own text; it is what the user sees in the "Error" dialog.
class ServiceError : public std::runtime_error
{
public:
    explicit ServiceError(const QString& message);

    QString message() const;
};
