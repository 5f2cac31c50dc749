#pragma once

#include "records/RecordObject.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// One fee payment of a member (an admission fee record has no month). Every field is an optional
// text: an absent key or null reads as no value, any other kind than a string throws RecordError.
struct StudentFee
{
    std::optional<QString> id;         // the fee ID
    std::optional<QString> student_id; // the member's local_id
    std::optional<QString> name;
    std::optional<QString> image_url;
    std::optional<QString> father_name;
    std::optional<QString> amount;
    std::optional<QString> recieve_date; // "dd MMM, yyyy"
    std::optional<QString> month;
    std::optional<QString> year;
    std::optional<QString> takenBy;
    // Not from the answer: the service origin at decoding time, for photo URLs of report rows.
    QString baseUrl;

    // "remaining_amount" is checked (text or absent) and dropped.
    static StudentFee fromJson(const QJsonObject& json, const QString& baseUrl);
    // The same reader for any record object (a list answer's objects straight from its bytes).
    static StudentFee fromObject(const RecordObject& json, const QString& baseUrl);

    friend bool operator==(const StudentFee&, const StudentFee&) = default;
};
