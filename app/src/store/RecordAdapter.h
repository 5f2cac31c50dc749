/*
 * Bridges the untyped TypeAdapter calls to typed record code. read parses the field pairs into
 * RecordFields and hands them to the subclass. write unpacks the std::any and lets the subclass
 * emit the count and the pairs. toJson defers to the record's own toJson.
 */
#pragma once

#include "store/BoxReader.h"
#include "store/BoxWriter.h"
#include "store/RecordFields.h"
#include "store/TypeAdapter.h"

// Base of the adapters of the local records: turns the untyped adapter calls into typed ones.
template <class T, quint8 Id>
class RecordAdapter : public TypeAdapter
{
public:
    static constexpr quint8 kTypeId = Id;

    quint8 typeId() const override { return Id; }
    std::type_index recordType() const override { return typeid(T); }
    std::any read(BoxReader& reader) const override { return readRecord(RecordFields::read(reader)); }
    void write(BoxWriter& writer, const std::any& record) const override
    {
        // std::any_cast to a reference throws std::bad_any_cast when the any holds another record
        // type.
        writeRecord(writer, std::any_cast<const T&>(record));
    }
    QJsonValue toJson(const std::any& record) const override { return std::any_cast<const T&>(record).toJson(); }

protected:
    virtual T readRecord(const RecordFields& fields) const = 0;
    virtual void writeRecord(BoxWriter& writer, const T& record) const = 0;
};
