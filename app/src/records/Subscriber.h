#pragma once

#include <QJsonObject>
#include <QString>

// The gym account signed in on this installation; its id is the gym id of every request.
struct Subscriber
{
    QString id;
    QString gym_name;
    QString owner_name;
    QString owner_phone;
    QString owner_cnic;
    QString store_name;
    QString country;
    QString city;
    QString address;
    QString username;

    // Absent or null keys read as ""; a value that is not a string throws RecordError.
    // Every other key (the password included) is ignored.
    static Subscriber fromJson(const QJsonObject& json);
    QJsonObject toJson() const;

    friend bool operator==(const Subscriber&, const Subscriber&) = default;
};
