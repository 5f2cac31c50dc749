#pragma once

#include "records/Admin.h"

#include <QAbstractListModel>
#include <QList>

// The gym's admins as the service listed them, one row each.
class AdminListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    // DisplayRole reads the row aloud: name, type label and user name (never the password).
    enum Role { NameRole = Qt::UserRole + 1, TypeLabelRole, UsernameRole };

    explicit AdminListModel(QObject* parent = nullptr);

    void setAdmins(QList<Admin> admins);
    // A copy: the list may be replaced by a reload while the caller still works with it.
    Admin adminAt(int row) const { return m_admins.value(row); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<Admin> m_admins;
};
