#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// The member-app download links the dashboard shows as QR codes.
struct QrData
{
    std::optional<QString> id;
    std::optional<QString> android_app_link;
    std::optional<QString> ios_app_link;

    // Each key a string or null/absent; any other kind throws RecordError.
    static QrData fromJson(const QJsonObject& json);
    QJsonObject toJson() const;

    friend bool operator==(const QrData&, const QrData&) = default;
};
