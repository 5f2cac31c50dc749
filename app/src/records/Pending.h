#pragma once

#include "records/RecordObject.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// One pending due of a member: the unpaid part of a fee. Optional texts, read as StudentFee's are.
struct Pending
{
    std::optional<QString> id;
    std::optional<QString> student_id;
    std::optional<QString> name;
    std::optional<QString> image_url;
    std::optional<QString> father_name;
    std::optional<QString> total_amount;
    std::optional<QString> pending_amount;
    std::optional<QString> takenBy;
    std::optional<QString> date;         // when the due arose
    std::optional<QString> recieve_date; // when it was received
    std::optional<QString> regarding;    // what the due is for; sent back unchanged

    // "status" and "note" are checked (text or absent) and dropped.
    static Pending fromJson(const QJsonObject& json);
    // The same reader for any record object (a list answer's objects straight from its bytes).
    static Pending fromObject(const RecordObject& json);

    friend bool operator==(const Pending&, const Pending&) = default;
};
