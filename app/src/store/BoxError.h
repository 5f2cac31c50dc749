#pragma once

#include <QString>

#include <stdexcept>

// A failure of the box store. kind() lets the caller tell a held lock from damage or I/O trouble.
class BoxError : public std::runtime_error
{
public:
    enum class Kind {
        Corrupt, // bytes that a frame with a right checksum must not hold
        Io,      // the file system refused
        Locked,  // another process holds the box
        Usage,   // a value or key the store cannot take
    };

    BoxError(Kind kind, const QString& message);

    Kind kind() const { return m_kind; }
    QString message() const;

private:
    Kind m_kind;
};
