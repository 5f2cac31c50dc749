/*
 * Holds three parallel structures: the full member list, each member's lower-cased name at the
 * same index, and m_shown, which maps view rows to member indexes. setMembers rebuilds all three
 * inside a model reset, while filterStudents rebuilds only m_shown. data() and memberAt reach
 * members only through m_shown. replaceMember edits one member in place and signals just its
 * visible row.
 */
#include "ui/widgets/MemberListModel.h"

#include "core/BidiText.h"
#include "records/SharedTextBuffer.h"
#include "service/ServiceClient.h"

#include <numeric>

MemberListModel::MemberListModel(QObject* parent)
    : QAbstractListModel(parent)
{}

void MemberListModel::setMembers(QList<Student> members)
{
    beginResetModel();
    m_members = std::move(members);
    m_lowerNames.clear();
    m_lowerNames.reserve(m_members.size());
    // The buffer is sized to the sum of the name lengths plus one per name. For example, "Ali" and
    // "Sara" give 4 + 5 = 9.
    qsizetype room = 0;
    for (const Student& s : std::as_const(m_members))
        room += s.name.size() + 1;
    SharedTextBuffer lowerNames(room); // one buffer for all the folded names
    for (const Student& s : std::as_const(m_members))
        m_lowerNames.append(lowerNames.toLower(s.name));
    // Every member is shown, in load order, whatever query was active before. MemberSearch
    // reapplies its text after this call.
    m_shown.resize(m_members.size());
    std::iota(m_shown.begin(), m_shown.end(), 0);
    endResetModel();
}

void MemberListModel::filterStudents(const QString& query)
{
    beginResetModel();
    m_shown.clear();
    if (query.isEmpty()) {
        m_shown.resize(m_members.size());
        std::iota(m_shown.begin(), m_shown.end(), 0);
    } else {
        // The query is lowered once and the names were lowered at load. For example, "AL" becomes
        // "al" and matches both "ali" and "khalid".
        const QString needle = query.toLower();
        for (int i = 0; i < m_lowerNames.size(); ++i)
            if (m_lowerNames.at(i).contains(needle))
                m_shown.append(i);
    }
    endResetModel();
}

int MemberListModel::rowCount(const QModelIndex& parent) const
{
    // The model is a flat list, so any valid parent has no children.
    return parent.isValid() ? 0 : m_shown.size();
}

QVariant MemberListModel::data(const QModelIndex& index, int role) const
{
    // Rejects indexes past the current filter, such as ones kept from before a narrower search.
    if (!index.isValid() || index.row() >= m_shown.size())
        return {};
    const Student& s = memberAt(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        // What a screen reader announces for the row: the visible columns in order.
        return QStringLiteral("%1: %2, %3, %4, %5, %6")
            .arg(s.local_id, BidiText::isolate(s.name), BidiText::isolate(s.father_name), s.package, s.statusText(),
                 s.phone);
    case Qt::ToolTipRole:
        // Narrow windows shorten the package and phone columns; the row's tooltip has them whole.
        return QStringLiteral("%1 (%2)\n%3\n%4")
            .arg(BidiText::isolate(s.name), BidiText::isolate(s.father_name), s.package, s.phone);
    // A member without an image gets an empty string, not a URL built by ServiceClient.
    case PhotoUrlRole: return s.image_url.isEmpty() ? QString() : ServiceClient::imageUrl(s.image_url);
    // From here on the roles return the raw fields, with no bidi isolation, for export.
    case IdRole: return s.local_id;
    case NameRole: return s.name;
    case FatherNameRole: return s.father_name;
    case PackageRole: return s.package;
    case StatusRole: return s.statusText();
    case PhoneRole: return s.phone;
    default: return {};
    }
}

void MemberListModel::replaceMember(const Student& member)
{
    // A linear scan by local_id; only the first matching member is replaced.
    for (int i = 0; i < m_members.size(); ++i) {
        if (m_members.at(i).local_id != member.local_id)
            continue;
        m_members[i] = member;
        // This keeps m_lowerNames in step for the next search. m_shown is not recomputed, so the
        // row stays listed until the next filterStudents, even if the new name no longer matches.
        m_lowerNames[i] = member.name.toLower();
        // Returns -1 when the member is filtered out, and then no row is signalled.
        const int row = m_shown.indexOf(i);
        if (row >= 0)
            emit dataChanged(index(row), index(row));
        return;
    }
}

Student* MemberListModel::findByLocalId(const QString& localId)
{
    // Searches every member, including those the current filter hides.
    for (Student& s : m_members)
        if (s.local_id == localId)
            return &s;
    return nullptr;
}
