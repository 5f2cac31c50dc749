#pragma once

#include <QString>

#include <stdexcept>

// Raised when a record cannot be read from JSON (a value of the wrong kind).
class RecordError : public std::runtime_error
{
public:
    explicit RecordError(const QString& message);

    QString message() const;
};
