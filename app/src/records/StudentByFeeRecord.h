#pragma once

#include "records/RecordObject.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// A member row of the monthly paid/pending screen, read from the all-members answer.
struct StudentByFeeRecord
{
    std::optional<QString> local_id;
    std::optional<QString> name;
    std::optional<QString> father_name;
    std::optional<QString> image_url;
    std::optional<QString> coming_fee_date;
    std::optional<QString> last_fee_date;
    std::optional<QString> phone; // as typed at registration
    std::optional<QString> fee;   // the member's monthly fee, whole rupees
    // Not from the answer: set when a fee record of the chosen month and year exists.
    bool isPaid = false;

    // "id" is checked (text or absent) and dropped; other member keys are ignored.
    static StudentByFeeRecord fromJson(const QJsonObject& json);
    // The same reader for any record object (a list answer's objects straight from its bytes).
    static StudentByFeeRecord fromObject(const RecordObject& json);

    friend bool operator==(const StudentByFeeRecord&, const StudentByFeeRecord&) = default;
};
