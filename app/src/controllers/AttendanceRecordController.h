#pragma once

#include "core/Observable.h"
#include "records/Attendance.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

// The attendance reads of the month calendar and of the attendees of a day. One registered
// instance serves both screens and keeps the calendar's member ID between visits.
//
// Both reads: 200 with "DATA FETCHED SUCCESSFULLY" gives the records in the service's order; 200
// with another message or 404 an empty list silently; another status says so (below) and gives
// an empty list. A failure below HTTP, a body that is not a JSON object or a value of the wrong
// kind shows the "Error" dialog with the cause and throws ServiceError.
class AttendanceRecordController
{
public:
    // The member ID input of the month calendar.
    Observable<QString> memberId{QString()};

    // The attendances of the member whose ID is in `memberId` (sent as typed) in `month` (full
    // English name) of `year`. Another status: the snackbar "Failed" / "Oops!, Something went wrong".
    QCoro::Task<QList<Attendance>> getStudentAttendance(QString month, QString year);

    // The gym's attendances of one day ("dd MMM, yyyy"). Another status: the dialog "Failed" /
    // "Oops!, Something went wrong".
    QCoro::Task<QList<Attendance>> getAttendanceByDate(QString date);
};
