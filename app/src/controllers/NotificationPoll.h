#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class MainScreenController;

// The notification count poll of one main screen: compares the service's count with the count
// last stored in "notifications_count" and tells when it has grown. Each main screen has its own
// poll, so a new sign-in starts with a fresh first poll.
class NotificationPoll
{
public:
    // One poll. Stores the count at the first poll and whenever it grew; when it grew, also sets
    // the bell's dot and completes with true (the caller then announces it). A count that is not a
    // decimal integer throws std::runtime_error, storing nothing.
    QCoro::Task<bool> run(MainScreenController& controller);

    // After logout: a poll still under way, or started later, ends without storing the count,
    // lighting the dot or asking for an announcement (it would chime over the sign-in screen).
    void cancel() { m_cancelled = true; }
    bool isCancelled() const { return m_cancelled; }

    QString lastCount() const { return m_lastCount; }
    bool isFirstPoll() const { return m_firstPoll; }

    // The count of the first "notifications_count" record, or "0" when there is none.
    static QString storedCount();

private:
    QString m_lastCount = QStringLiteral("0");
    bool m_firstPoll = true;
    bool m_cancelled = false;
};
