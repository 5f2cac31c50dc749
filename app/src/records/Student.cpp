/*
 * Reads a gym member from JSON through one table that pairs each of the 26 keys with a pointer to
 * its QString member. fromJson walks the table in order: it copies strings, leaves fields empty
 * for null or absent keys, and throws on any other kind. Readers that walk an object's keys
 * themselves use the same table. fieldIndex maps a key to its position, fieldAt and fieldKey give
 * the member and key back, and refuseKind raises the same error that fromJson would.
 */
#include "records/Student.h"

#include "records/RecordError.h"

#include <QJsonValue>

#include <array>
#include <utility>

namespace {

using Field = QString Student::*;

// One table drives the reader, so a key and its field cannot drift apart.
const std::array<std::pair<QLatin1StringView, Field>, Student::fieldCount>& fields()
{
    // Built once on first use. The row order defines the indexes used by fieldKey, fieldAt,
    // fieldIndex and refuseKind, so inserting a row shifts every later index, and the array size
    // must stay equal to fieldCount.
    static const std::array<std::pair<QLatin1StringView, Field>, Student::fieldCount> table{{
        {QLatin1StringView("id"), &Student::id},
        {QLatin1StringView("local_id"), &Student::local_id},
        {QLatin1StringView("subscriber_id"), &Student::subscriber_id},
        {QLatin1StringView("name"), &Student::name},
        {QLatin1StringView("father_name"), &Student::father_name},
        {QLatin1StringView("image_url"), &Student::image_url},
        {QLatin1StringView("phone"), &Student::phone},
        {QLatin1StringView("cnic"), &Student::cnic},
        {QLatin1StringView("age"), &Student::age},
        {QLatin1StringView("weight"), &Student::weight},
        {QLatin1StringView("chest_size"), &Student::chest_size},
        {QLatin1StringView("belly_size"), &Student::belly_size},
        {QLatin1StringView("waist_size"), &Student::waist_size},
        {QLatin1StringView("arm_size"), &Student::arm_size},
        {QLatin1StringView("package"), &Student::package},
        {QLatin1StringView("purpose"), &Student::purpose},
        {QLatin1StringView("fee"), &Student::fee},
        {QLatin1StringView("last_fee_date"), &Student::last_fee_date},
        {QLatin1StringView("admission_fee"), &Student::admission_fee},
        {QLatin1StringView("total"), &Student::total},
        {QLatin1StringView("due_fee"), &Student::due_fee},
        {QLatin1StringView("joining_date"), &Student::joining_date},
        {QLatin1StringView("join_time"), &Student::join_time},
        {QLatin1StringView("coming_fee_date"), &Student::coming_fee_date},
        {QLatin1StringView("password"), &Student::password},
        {QLatin1StringView("isActive"), &Student::isActive},
    }};
    return table;
}

QString kindName(QJsonValue::Type type)
{
    switch (type) {
    case QJsonValue::Bool: return QStringLiteral("a boolean");
    case QJsonValue::Double: return QStringLiteral("a number");
    case QJsonValue::Array: return QStringLiteral("an array");
    case QJsonValue::Object: return QStringLiteral("an object");
    default: return QStringLiteral("not a string");
    }
}

} // namespace

Student Student::fromJson(const QJsonObject& json)
{
    Student s;
    for (const auto& entry : fields()) {
        const auto& [key, field] = entry;
        const QJsonValue value = json.value(key);
        switch (value.type()) {
        case QJsonValue::String: s.*field = value.toString(); break;
        case QJsonValue::Null:
        case QJsonValue::Undefined: break;
        // The index is the entry's offset in the table, so the error names the same key fieldKey
        // gives. For example, a number under "age" reports that member "age" must be a string and
        // got a number.
        default: refuseKind(int(&entry - fields().data()), value.type());
        }
    }
    return s;
}

QLatin1StringView Student::fieldKey(int index)
{
    // at() throws std::out_of_range for an index outside 0 to 25.
    return fields().at(index).first;
}

QString Student::*Student::fieldAt(int index)
{
    return fields().at(index).second;
}

int Student::fieldIndex(QByteArrayView key, int hint)
{
    const auto& table = fields();
    // Callers whose objects list keys in the same order find each key with one comparison, while a
    // wrong or negative hint falls through to the full scan.
    if (hint >= 0 && hint < fieldCount && key == QByteArrayView(table[hint].first.data(), table[hint].first.size()))
        return hint;
    for (int i = 0; i < fieldCount; ++i) {
        // The comparison is byte by byte and case-sensitive, so "ID" does not match "id".
        if (key == QByteArrayView(table[i].first.data(), table[i].first.size()))
            return i;
    }
    return -1;
}

void Student::refuseKind(int index, QJsonValue::Type type)
{
    throw RecordError(QStringLiteral("Member \"%1\" must be a string, got %2").arg(fieldKey(index), kindName(type)));
}

QString Student::statusText() const
{
    // Any isActive other than exactly "1", including "" or "true", gives "Non-Active".
    return isActiveMember() ? QStringLiteral("Active") : QStringLiteral("Non-Active");
}
