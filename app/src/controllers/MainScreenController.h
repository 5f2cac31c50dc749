#pragma once

#include "records/DashboardData.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

// The main screen's two background requests: the dashboard totals and the notification count.
class MainScreenController
{
public:
    // The dashboard of today for the signed-in gym; none when the service answers another status
    // than 200. A failure below HTTP or an unreadable answer is thrown on to the caller.
    QCoro::Task<std::optional<DashboardData>> runDashBoardApi();

    // The service's notification count as text ("7"); "0" on any other status, a missing or null
    // "count" and any failure. Never throws.
    QCoro::Task<QString> getNotificationsCount();
};
