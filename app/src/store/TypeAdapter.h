#pragma once

#include <QHashFunctions>
#include <QJsonValue>

#include <any>
#include <typeindex>

class BoxReader;
class BoxWriter;

// Writes and reads one record kind inside a box value. Its type byte on disk is 32 + typeId().
class TypeAdapter
{
public:
    virtual ~TypeAdapter() = default;

    virtual quint8 typeId() const = 0;
    virtual std::type_index recordType() const = 0;
    // Reads the field count and the (index, value) pairs that follow the type byte.
    virtual std::any read(BoxReader& reader) const = 0;
    // Writes the field count and the (index, value) pairs; the caller has written the type byte.
    virtual void write(BoxWriter& writer, const std::any& record) const = 0;
    virtual QJsonValue toJson(const std::any& record) const = 0;

    // Two adapters are the same when they handle the same record kind.
    friend bool operator==(const TypeAdapter& a, const TypeAdapter& b) { return a.recordType() == b.recordType(); }
    friend size_t qHash(const TypeAdapter& a, size_t seed = 0) { return qHash(a.typeId(), seed); }
};
