/*
 * Reads a record's (index, value) pairs into a small inline array and answers typed lookups by
 * index, with a fallback when a field is missing or of another kind.
 */
#include "store/RecordFields.h"

#include "store/BoxReader.h"

RecordFields RecordFields::read(BoxReader& reader)
{
    RecordFields fields;
    // The count is a single byte, so at most 255 pairs are read; a count of 0 gives an empty
    // record.
    const quint8 count = reader.readByte();
    for (int i = 0; i < count; ++i) {
        const quint8 index = reader.readByte();
        BoxValue value = reader.readValue();
        // A later pair for the same index wins, as a map would keep it.
        bool replaced = false;
        // The linear search keeps first-seen order: pairs (1,"a"), (2,"b"), (1,"c") leave index 1
        // holding "c" in the first slot.
        for (auto& field : fields.m_fields) {
            if (field.first == index) {
                field.second = std::move(value);
                replaced = true;
                break;
            }
        }
        if (!replaced)
            fields.m_fields.append({index, std::move(value)});
    }
    return fields;
}

const BoxValue* RecordFields::find(quint8 index) const
{
    for (const auto& field : m_fields)
        if (field.first == index)
            return &field.second;
    return nullptr;
}

std::optional<QString> RecordFields::optionalText(quint8 index) const
{
    const BoxValue* value = find(index);
    return value ? value->text() : std::nullopt;
}

QString RecordFields::text(quint8 index) const
{
    return optionalText(index).value_or(QString());
}

qint64 RecordFields::integer(quint8 index, qint64 fallback) const
{
    const BoxValue* value = find(index);
    // A Double is accepted as well and converted by BoxValue::toInt; text or any other type gives
    // the fallback.
    if (!value || (value->type() != BoxValue::Type::Int && value->type() != BoxValue::Type::Double))
        return fallback;
    return value->toInt();
}
