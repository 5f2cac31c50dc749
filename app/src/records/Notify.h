#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// One notification of the gym, as the service lists it.
struct Notify
{
    std::optional<QString> id;
    std::optional<QString> title;
    std::optional<QString> message;
    std::optional<QString> date_time; // "<date> <time>": split at the last space

    // Each key a string or null/absent; any other kind throws RecordError.
    static Notify fromJson(const QJsonObject& json);
    QJsonObject toJson() const;

    // The parts of date_time before and after its last space ("" for both when absent; the whole
    // text as date when it has no space).
    QString datePart() const;
    QString timePart() const;

    friend bool operator==(const Notify&, const Notify&) = default;
};
