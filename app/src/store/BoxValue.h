#pragma once

#include <QJsonValue>
#include <QString>

#include <any>
#include <optional>
#include <variant>

class AdapterRegistry;

// A decoded value of a box: null, integer, double, boolean, text, or a record read by its adapter.
class BoxValue
{
public:
    enum class Type { Null, Int, Double, Bool, Text, Record };

    struct Record
    {
        quint8 typeId = 0;
        std::any value;
    };

    BoxValue() = default;
    static BoxValue fromInt(qint64 v) { return BoxValue(Storage(std::in_place_index<1>, v)); }
    static BoxValue fromDouble(double v) { return BoxValue(Storage(std::in_place_index<2>, v)); }
    static BoxValue fromBool(bool v) { return BoxValue(Storage(std::in_place_index<3>, v)); }
    static BoxValue fromText(const QString& v) { return BoxValue(Storage(std::in_place_index<4>, v)); }
    static BoxValue fromRecord(quint8 typeId, std::any record)
    {
        return BoxValue(Storage(std::in_place_index<5>, Record{typeId, std::move(record)}));
    }

    Type type() const { return Type(m_value.index()); }
    bool isNull() const { return type() == Type::Null; }
    qint64 toInt() const;
    double toDouble() const;
    bool toBool() const;
    QString toText() const;
    std::optional<QString> text() const; // the text when this is a text value
    const Record* record() const { return std::get_if<Record>(&m_value); }

    template <class T>
    const T* recordAs() const
    {
        const Record* r = record();
        return r ? std::any_cast<T>(&r->value) : nullptr;
    }

    // JSON form for listings: records through their adapter's JSON writer.
    QJsonValue toJson(const AdapterRegistry& registry) const;

private:
    using Storage = std::variant<std::monostate, qint64, double, bool, QString, Record>;
    explicit BoxValue(Storage s)
        : m_value(std::move(s))
    {}
    Storage m_value;
};
