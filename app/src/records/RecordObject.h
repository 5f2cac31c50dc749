#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1StringView>
#include <QString>

#include <optional>

// One JSON object of the service as record readers see it: the value under a key, as QJsonObject
// would give it (Undefined when absent; a key given twice gives its last value). List answers
// hand their objects to the readers in this form straight from the parsed bytes, so no
// QJsonObject is built for them.
class RecordObject
{
public:
    virtual ~RecordObject() = default;
    virtual QJsonValue value(QLatin1StringView key) const = 0;
    // The string under key; nullopt when absent or null; any other kind throws RecordError.
    // Objects read from the answer's bytes give it without making a QJsonValue.
    virtual std::optional<QString> string(QLatin1StringView key) const;
};

// A QJsonObject as a RecordObject.
class QJsonRecordObject final : public RecordObject
{
public:
    explicit QJsonRecordObject(const QJsonObject& object)
        : m_object(object)
    {}
    QJsonValue value(QLatin1StringView key) const override { return m_object.value(key); }

private:
    const QJsonObject& m_object;
};
