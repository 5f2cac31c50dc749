#pragma once

#include "records/QrData.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// The dashboard answer: the gym's totals and the member-app links.
struct DashboardData
{
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<qint64> total_students;
    std::optional<qint64> total_students_present;
    std::optional<qint64> added_this_month;
    std::optional<qint64> total_admins;
    std::optional<QrData> qr_Data;

    // Integers must be whole JSON numbers, "message" a string and "qr_Data" an object, each or
    // null/absent; anything else throws RecordError. Other keys are ignored.
    static DashboardData fromJson(const QJsonObject& json);
    QJsonObject toJson() const;

    friend bool operator==(const DashboardData&, const DashboardData&) = default;
};
