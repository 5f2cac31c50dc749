#pragma once

#include "records/Notify.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <optional>

// The notifications screen's requests: the gym's list and clearing it.
class NotificationscCntroller
{
public:
    // The gym's notifications in the order the service sends them. 200 with another message and
    // 404 give an empty list; any other status shows the red "Error" snackbar and gives an empty
    // list. A failure below HTTP or an unreadable answer shows "Error" with its cause and gives
    // none, so the screen can end its loading without pretending the list was read.
    QCoro::Task<std::optional<QList<Notify>>> getAllNotfiLicationsst();

    // True when the service accepted the clearing (status 200, green snackbar); false otherwise
    // (red snackbar for a status, a printed line for a failure).
    QCoro::Task<bool> clearAllNotification();
};
