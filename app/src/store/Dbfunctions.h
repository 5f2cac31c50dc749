#pragma once

#include "records/Admin.h"
#include "records/MonthlyFee.h"
#include "records/NotificationCount.h"
#include "records/Settings.h"
#include "records/Subscriber.h"
#include "store/StoreResult.h"

#include <QList>

#include <optional>

class Box;

// The only way the rest of the program reaches the boxes. The boxes must be open (LocalStore::open).
// Lists answer from memory. Puts and clears change what readers see at once and have written
// the change to disk when they return; the result says whether that write worked.
class Dbfunctions
{
public:
    static QList<Subscriber> getAllSubscribers();
    static StoreResult addOrUpdateSubscriber(const Subscriber& subscriber);

    static QList<Admin> getAllAdmins();
    static StoreResult addOrUpdateAdmins(const Admin& admin);
    static StoreResult clearAllAdmins();

    static QList<MonthlyFee> getAllMonthlyFee();
    static StoreResult addOrUpdateMonthlyFee(const MonthlyFee& fee);

    static QList<NotificationCount> getAllNotifictionsCount();
    static StoreResult addOrUpdateNotificationCount(const NotificationCount& count);

    // Stores settings with id 0 under the integer key 0.
    static StoreResult saveSettings(Settings settings);
    // The record under the integer key 0, or none.
    static std::optional<Settings> getSettings();
    // The open "settings" box; nullptr when the store is not open.
    static Box* _openBox();
};
