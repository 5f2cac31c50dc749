#pragma once

#include "records/Attendance.h"
#include "records/Student.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>

// The attendances of one day, each joined to the gym's member whose local_id is the record's
// student_id. A record of a member the gym no longer has still makes a row ("Unknown member").
class AttendeeListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role {
        StudentIdRole = Qt::UserRole + 1,
        NameRole,
        FatherNameRole,
        PhotoUrlRole, // "" when the member has no photo or is unknown
        KnownMemberRole,
        DateRole,
        TimeRole,
    };

    static inline const QString kUnknownMember = QStringLiteral("Unknown member");

    explicit AttendeeListModel(QObject* parent = nullptr);

    // The members to join with (the first member of a local_id wins).
    void setMembers(const QList<Student>& members);
    void setRecords(QList<Attendance> records);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // DisplayRole and AccessibleTextRole: the row as one sentence for screen readers.
    QVariant data(const QModelIndex& index, int role) const override;

    const Attendance& recordAt(int row) const { return m_records.at(row); }

private:
    const Student* memberOf(const Attendance& record) const;

    QHash<QString, Student> m_members;
    QList<Attendance> m_records;
};
