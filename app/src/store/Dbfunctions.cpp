/*
 * Wraps LocalStore's named boxes in reads and writes for each record type. Readers return every
 * value in a box, or an empty list when the box is not open. Writers key each record by its id and
 * return a StoreResult that fails when the box is not open or the id is absent. Subscriber and
 * admin writes also log their outcome to DiagnosticLog. Settings live as a single record under
 * integer key 0.
 */
#include "store/Dbfunctions.h"

#include "store/Box.h"
#include "store/DiagnosticLog.h"
#include "store/LocalStore.h"

namespace {
const QString kSubscribers = QStringLiteral("subscribers");
const QString kAdmins = QStringLiteral("admins");
const QString kMonthlyFee = QStringLiteral("monthly_fee");
const QString kNotificationsCount = QStringLiteral("notifications_count");
const QString kSettings = QStringLiteral("settings");

// Looks the box up on each call; a missing box gives an empty list rather than an error.
template <class T>
QList<T> all(const QString& name)
{
    const Box* box = LocalStore::box(name);
    return box ? box->valuesAs<T>() : QList<T>();
}

StoreResult notOpen(const QString& name)
{
    return StoreResult::failure(QStringLiteral("The box \"%1\" is not open.").arg(name));
}

// Records keyed by an optional id cannot be stored without one.
template <class T>
StoreResult putById(const QString& name, const std::optional<QString>& id, const T& record)
{
    Box* box = LocalStore::box(name);
    // The box check comes first, so a closed box is reported even for a record without an id.
    if (!box)
        return notOpen(name);
    if (!id)
        return StoreResult::failure(QStringLiteral("Cannot store a record without an id in \"%1\".").arg(name));
    return box->putRecord(*id, record);
}
} // namespace

QList<Subscriber> Dbfunctions::getAllSubscribers()
{
    return all<Subscriber>(kSubscribers);
}

StoreResult Dbfunctions::addOrUpdateSubscriber(const Subscriber& subscriber)
{
    // The id is wrapped in std::optional<QString> so that the same helper serves it.
    const StoreResult result = putById(kSubscribers, std::optional<QString>(subscriber.id), subscriber);
    if (result)
        DiagnosticLog::print(QStringLiteral("✅ Subscriber added/updated: ") + subscriber.username);
    else
        DiagnosticLog::print(QStringLiteral("❌ Subscriber not stored: ") + result.error);
    return result;
}

QList<Admin> Dbfunctions::getAllAdmins()
{
    return all<Admin>(kAdmins);
}

StoreResult Dbfunctions::addOrUpdateAdmins(const Admin& admin)
{
    const StoreResult result = putById(kAdmins, admin.id, admin);
    if (result)
        DiagnosticLog::print(QStringLiteral("✅ Admin added/updated: ") + admin.username.value_or(QString()));
    else
        DiagnosticLog::print(QStringLiteral("❌ Admin not stored: ") + result.error);
    return result;
}

StoreResult Dbfunctions::clearAllAdmins()
{
    Box* box = LocalStore::box(kAdmins);
    // clear runs only when the box is open; otherwise the not-open failure is logged and returned.
    const StoreResult result = box ? box->clear() : notOpen(kAdmins);
    if (result)
        DiagnosticLog::print(QStringLiteral("🔥 All admins deleted"));
    else
        DiagnosticLog::print(QStringLiteral("❌ Admins not deleted: ") + result.error);
    return result;
}

QList<MonthlyFee> Dbfunctions::getAllMonthlyFee()
{
    return all<MonthlyFee>(kMonthlyFee);
}

StoreResult Dbfunctions::addOrUpdateMonthlyFee(const MonthlyFee& fee)
{
    // Unlike subscriber and admin writes, this result is not logged.
    return putById(kMonthlyFee, fee.id, fee);
}

QList<NotificationCount> Dbfunctions::getAllNotifictionsCount()
{
    return all<NotificationCount>(kNotificationsCount);
}

StoreResult Dbfunctions::addOrUpdateNotificationCount(const NotificationCount& count)
{
    return putById(kNotificationsCount, std::optional<QString>(count.id), count);
}

StoreResult Dbfunctions::saveSettings(Settings settings)
{
    Box* box = _openBox();
    if (!box)
        return notOpen(kSettings);
    // Settings is taken by value, so setting the id to 0 to match the key leaves the caller's copy
    // as it was.
    settings.id = 0;
    return box->putRecord(BoxKey(quint32(0)), settings);
}

std::optional<Settings> Dbfunctions::getSettings()
{
    const Box* box = _openBox();
    // Returns nullopt when the settings box is not open.
    return box ? box->getAs<Settings>(BoxKey(quint32(0))) : std::nullopt;
}

Box* Dbfunctions::_openBox()
{
    return LocalStore::box(kSettings);
}
