#include "controllers/NotificationPoll.h"

#include "controllers/MainScreenController.h"
#include "core/AmountText.h"
#include "core/Commons.h"
#include "store/Dbfunctions.h"
#include "store/DiagnosticLog.h"


#include <stdexcept>

namespace {

void storeCount(const QString& count)
{
    const StoreResult result = Dbfunctions::addOrUpdateNotificationCount(NotificationCount{QStringLiteral("0"), count});
    if (!result)
        DiagnosticLog::print(QStringLiteral("Could not store the notification count: ") + result.error);
}

} // namespace

QString NotificationPoll::storedCount()
{
    const QList<NotificationCount> stored = Dbfunctions::getAllNotifictionsCount();
    return stored.isEmpty() ? QStringLiteral("0") : stored.first().count;
}

QCoro::Task<bool> NotificationPoll::run(MainScreenController& controller)
{
    const QString received = co_await controller.getNotificationsCount();
    DiagnosticLog::print(received);
    if (m_cancelled)
        co_return false;
    m_lastCount = received;

    // Checked before anything is stored: a malformed count kept on disk would make every later
    // comparison fail and silence the announcements until the next start.
    const std::optional<qint64> receivedValue = AmountText::wholeNumber(received, AmountText::Sign::PlusOrMinus);
    if (!receivedValue)
        throw std::runtime_error(("Invalid notification count: " + received).toStdString());

    // Read before the first poll writes, so a count that grew while the program was closed is
    // announced at the first poll.
    const QString stored = storedCount();
    if (m_firstPoll) {
        storeCount(received);
        m_firstPoll = false;
    }
    const std::optional<qint64> storedValue = AmountText::wholeNumber(stored, AmountText::Sign::PlusOrMinus);
    if (!storedValue)
        throw std::runtime_error(("Invalid stored notification count: " + stored).toStdString());
    if (*storedValue < *receivedValue) {
        storeCount(received);
        Commons::showNotificationIcon().set(true);
        co_return true;
    }
    co_return false;
}
