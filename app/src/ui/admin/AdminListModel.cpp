/*
 * Holds the admin list and serves it to views. setAdmins replaces the whole list inside one model
 * reset. data derives every role from the stored Admin, turning absent optionals into empty texts.
 */
#include "ui/admin/AdminListModel.h"

#include "controllers/AllAdminsController.h"

AdminListModel::AdminListModel(QObject* parent)
    : QAbstractListModel(parent)
{}

void AdminListModel::setAdmins(QList<Admin> admins)
{
    beginResetModel();
    m_admins = std::move(admins);
    endResetModel();
}

int AdminListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : int(m_admins.size());
}

QVariant AdminListModel::data(const QModelIndex& index, int role) const
{
    // Guards against stale indexes; a row past the end yields an empty QVariant.
    if (!index.isValid() || index.row() >= m_admins.size())
        return {};
    const Admin& a = m_admins.at(index.row());
    const QString name = a.name.value_or(QString());
    const QString type = AllAdminsController::typeLabel(a.type);
    const QString username = a.username.value_or(QString());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return QStringList{name, type, username}.join(QStringLiteral(", "));
    case NameRole: return name;
    case TypeLabelRole: return type;
    case UsernameRole: return username;
    default: return {};
    }
}
