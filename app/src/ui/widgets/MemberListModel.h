#pragma once

#include "records/Student.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>

// All members of the gym and the rows the search leaves. The rows point into the one list of
// members, so a search copies no record. Records handed out by reference stay valid only until
// the next setMembers: never keep one across a wait or while a dialog is open.
class MemberListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    // One role per drawn column (ID, name, father name, membership, status, phone), for export.
    enum Role {
        MemberRole = Qt::UserRole + 1,
        PhotoUrlRole,
        IdRole,
        NameRole,
        FatherNameRole,
        PackageRole,
        StatusRole,
        PhoneRole
    };

    explicit MemberListModel(QObject* parent = nullptr);

    // Replaces all members (already in display order) and shows them all.
    void setMembers(QList<Student> members);
    // Shows the members whose name, in lower case, contains `query` in lower case (plain
    // substring, no trimming); an empty query shows everyone.
    void filterStudents(const QString& query);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    int totalCount() const { return m_members.size(); }
    // The member drawn in `row`; stays valid until the next setMembers.
    Student& memberAt(int row) { return m_members[m_shown.at(row)]; }
    const Student& memberAt(int row) const { return m_members.at(m_shown.at(row)); }
    // The member with this member ID, or nullptr.
    Student* findByLocalId(const QString& localId);
    // Puts `member` in place of the member with the same member ID (if still listed) and redraws
    // its row; the search then matches the new name.
    void replaceMember(const Student& member);

private:
    QList<Student> m_members;
    QList<QString> m_lowerNames; // folded once per load, so a keystroke only compares
    QList<int> m_shown;
};
