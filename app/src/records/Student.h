#pragma once

#include <QJsonObject>
#include <QString>

// A member of the gym as the service sends it. Every field is a text ("" when the service sent
// none); the names are the service's JSON keys. Lists own their records by value; the edit form
// writes into the very record the member list holds.
struct Student
{
    QString id;            // the service's own row key; never used by the desk
    QString local_id;      // the member ID within the gym, sent as the member id everywhere
    QString subscriber_id; // the gym account the member belongs to
    QString name;
    QString father_name;
    QString image_url; // photo path under the service's "/Test/" folder; "" when none
    QString phone;
    QString cnic;
    QString age;
    QString weight;
    QString chest_size;
    QString belly_size;
    QString waist_size;
    QString arm_size;
    QString package; // "Standard Package" or "Special Training Package"
    QString purpose;
    QString fee; // monthly fee, whole rupees
    QString last_fee_date;
    QString admission_fee;
    QString total;
    QString due_fee;
    QString joining_date; // "dd MMM, yyyy"
    QString join_time;    // "HH:mm:ss"
    QString coming_fee_date;
    QString password; // six digits for the member mobile app
    QString isActive; // "1" = active, anything else = not

    // Absent or null keys read as ""; a value of any other kind than a string throws RecordError,
    // which fails the whole list being read. Other keys are ignored.
    static Student fromJson(const QJsonObject& json);

    // Active exactly when isActive is "1".
    bool isActiveMember() const { return isActive == QLatin1String("1"); }
    // "Active" or "Non-Active".
    QString statusText() const;

    friend bool operator==(const Student&, const Student&) = default;
};
