#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// The gym's fee schedule (amounts as decimal texts of whole rupees).
struct MonthlyFee
{
    std::optional<QString> id;
    std::optional<QString> standard_monthly_fee;
    std::optional<QString> premium_monthly_fee;
    std::optional<QString> admission_fee;

    // Takes the text form of any value (a number becomes its decimal text); absent or null -> absent.
    static MonthlyFee fromJson(const QJsonObject& json);
    // Absent fields become null.
    QJsonObject toJson() const;

    friend bool operator==(const MonthlyFee&, const MonthlyFee&) = default;
};
