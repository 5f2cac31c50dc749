#pragma once

#include <QJsonObject>
#include <QString>

// The number of notifications the user was last shown; kept once, under the id "0".
struct NotificationCount
{
    QString id = QStringLiteral("0");
    QString count; // decimal text

    // Absent or null keys read as ""; a value that is not a string throws RecordError.
    static NotificationCount fromJson(const QJsonObject& json);
    QJsonObject toJson() const;

    friend bool operator==(const NotificationCount&, const NotificationCount&) = default;
};
