/*
 * Holds one day's attendance records as list rows and answers each role by looking up the record's
 * student_id in a hash of members keyed by local_id. setMembers and setRecords each reset the
 * whole model, so views re-read every row. Either may be called first, because the join happens at
 * each data call rather than when records are stored.
 */
#include "ui/attendance/AttendeeListModel.h"

#include "service/ServiceClient.h"

AttendeeListModel::AttendeeListModel(QObject* parent)
    : QAbstractListModel(parent)
{}

void AttendeeListModel::setMembers(const QList<Student>& members)
{
    beginResetModel();
    m_members.clear();
    m_members.reserve(members.size());
    // A later Student with a local_id already in the hash is skipped, so with two members both
    // numbered 7, rows for 7 show the first one.
    for (const Student& member : members)
        if (!m_members.contains(member.local_id))
            m_members.insert(member.local_id, member);
    endResetModel();
}

void AttendeeListModel::setRecords(QList<Attendance> records)
{
    beginResetModel();
    m_records = std::move(records);
    endResetModel();
}

int AttendeeListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_records.size());
}

const Student* AttendeeListModel::memberOf(const Attendance& record) const
{
    // A record with no student_id joins no member and reads as an unknown member.
    if (!record.student_id)
        return nullptr;
    const auto it = m_members.constFind(*record.student_id);
    return it == m_members.constEnd() ? nullptr : &it.value();
}

QVariant AttendeeListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_records.size())
        return {};
    const Attendance& record = m_records.at(index.row());
    const Student* member = memberOf(record);
    switch (role) {
    case StudentIdRole: return record.student_id.value_or(QString());
    case NameRole: return member ? member->name : kUnknownMember;
    case FatherNameRole: return member ? member->father_name : QString();
    case PhotoUrlRole:
        // Only a known member with a non-empty image_url gets a URL. Otherwise the role is empty,
        // which the delegate takes as the sign to draw the placeholder.
        return member && !member->image_url.isEmpty() ? ServiceClient::imageUrl(member->image_url) : QString();
    case KnownMemberRole: return member != nullptr;
    case DateRole: return record.date.value_or(QString());
    case TimeRole: return record.time.value_or(QString());
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        // The four drawn fields in column order, joined by comma and space; a record with ID 12
        // whose member is gone reads "12, Unknown member, " then its date and time.
        return QStringList{record.student_id.value_or(QString()), member ? member->name : kUnknownMember,
                           record.date.value_or(QString()), record.time.value_or(QString())}
            .join(QStringLiteral(", "));
    default: return {};
    }
}
