#pragma once

#include "records/Admin.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

// The gym's staff accounts: the list (also the admin choice of the collection reports) and
// deleting one. It holds no state of its own; one registered instance serves the whole run.
class AllAdminsController
{
public:
    static inline const QString ok = QStringLiteral("ok");
    static inline const QString failed = QStringLiteral("failed");

    // Every admin of the gym in the service's order, each with its password. Never fails: any
    // status but 200 shows the red "Something went wrong, Failed to load admins" snackbar; 200
    // with another message, no answer or an unreadable one give an empty list (the cause is
    // printed, never the answer, which holds passwords).
    QCoro::Task<QList<Admin>> fetchAdmins();

    // Deletes the admin with this user name. Holds the progress indicator
    // until the answer arrives. "ok" for 200 with "DATA DELTED SUCCESSFULLY"; "failed"
    // for anything else, a refusal (the service keeps the super-admin) included. A request that
    // gets no answer also shows "Error" with the cause.
    QCoro::Task<QString> deleteAdminPlease(QString username);

    // "Super-Admin" for type "1", "Admin" for any other.
    static QString typeLabel(const std::optional<QString>& type);
};
