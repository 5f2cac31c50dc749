#pragma once

#include <QJsonObject>
#include <QString>

// Local settings; kept once, under the integer key 0.
struct Settings
{
    qint64 id = 0;
    QString keepFixedFee = QStringLiteral("0"); // "1" when "Keep Fixed Fee" is on

    // "id" must be a whole number and "keepFixedFee" a string when present (RecordError otherwise);
    // absent or null they keep their defaults.
    static Settings fromJson(const QJsonObject& json);
    QJsonObject toJson() const;

    friend bool operator==(const Settings&, const Settings&) = default;
};
