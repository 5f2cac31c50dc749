#pragma once

#include "core/Observable.h"
#include "core/ProgressWait.h"

#include <QCoro/QCoroTask>
#include <QString>

// Marks a member present for today. The service decides whether the attendance is accepted,
// already marked or refused for an unpaid fee; this shows which in a dialog. One registered
// instance keeps the typed member ID between visits of the screen.
class MarkAttendanceController
{
public:
    // What markStudentAttendance returns.
    static inline const QString notPaid = QStringLiteral("not paid");
    static inline const QString alreadyMarked = QStringLiteral("Attendance is Already Marked");
    static inline const QString markedSuccessfully = QStringLiteral("Attendance Marked Successfully");
    static inline const QString memberNotFound = QStringLiteral("Member not found");
    static inline const QString somethingWentWrong = QStringLiteral("Something went wrong");

    // The member ID input of the screen.
    Observable<QString> memberId{QString()};

    // Holds the progress indicator until the outcome is known. Reads the
    // member's coming fee date, then sends today's attendance with it and shows the outcome.
    // Returns one of the texts above, or "" when the fee date read gave nothing to send. A request
    // that cannot be completed shows "Error" with the cause and returns somethingWentWrong.
    QCoro::Task<QString> markStudentAttendance(QString memberId);

    // The member's coming fee date as the service holds it, or "" when there is none to use
    // (closing the caller's `wait`; a 404 or an error status says so in a dialog). Throws
    // ServiceError (or RecordError) when no answer can be read; the wait stays with the caller.
    QCoro::Task<QString> pleseGetUpcomingFeeDate(QString memberId, ProgressWait& wait);

    // The three outcome dialogs.
    static void showMarkAttendanceDialog(const QString& memberId, const QString& month, const QString& year,
                                         const QString& date);
    static void showAlreadyFeeDialog();
    static void showLateFeeDialog();
};
