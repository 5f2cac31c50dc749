#pragma once

#include "records/RecordObject.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// One attendance of one member on one day. Every field is an optional text: an absent key or null
// reads as no value, any other kind than a string throws RecordError.
struct Attendance
{
    std::optional<QString> id;
    std::optional<QString> student_id; // the member's local_id
    std::optional<QString> month;
    std::optional<QString> year;
    std::optional<QString> date; // as the service sends it; "dd MMM, yyyy" when marked by the desk
    std::optional<QString> time; // "HH:mm:ss" when marked by the desk

    static Attendance fromJson(const QJsonObject& json);
    // The same reader for any record object (a list answer's objects straight from its bytes).
    static Attendance fromObject(const RecordObject& json);

    friend bool operator==(const Attendance&, const Attendance&) = default;
};
