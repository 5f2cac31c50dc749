#pragma once

#include <QByteArrayView>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1StringView>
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

    // The member keys in the order fromJson checks them, for readers that walk an object's keys
    // themselves (the list reader working on the answer's bytes).
    static constexpr int fieldCount = 26;
    static QLatin1StringView fieldKey(int index);
    static QString Student::*fieldAt(int index);
    // Index of `key` among the member keys; -1 for a key the member does not have. `hint` (the
    // index the caller expects, for example the one found at the same place in the previous
    // object) is tried first.
    static int fieldIndex(QByteArrayView key, int hint = 0);
    // The RecordError fromJson raises for a value of kind `type` under member key `index`.
    [[noreturn]] static void refuseKind(int index, QJsonValue::Type type);

    // Active exactly when isActive is "1".
    bool isActiveMember() const { return isActive == QLatin1String("1"); }
    // "Active" or "Non-Active".
    QString statusText() const;

    friend bool operator==(const Student&, const Student&) = default;
};
