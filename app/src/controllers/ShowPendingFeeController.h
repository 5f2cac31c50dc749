#pragma once

#include "records/StudentByFeeRecord.h"
#include "records/StudentFee.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QList>
#include <QString>

// The monthly paid/pending screen's two reads (all members as fee rows, the fee records of one
// month) and the rules that join them.
class ShowPendingFeeController
{
public:
    // All members of the gym. 200 with "DATA FETCHED SUCCESSFULLY" gives them in the service's
    // order; 200 with another message or 404 an empty list silently; another status the red
    // snackbar "Error" / "Something went wrong!" and ReadFailed. A failure below HTTP or a value
    // of the wrong kind shows the "Error" dialog with the cause and throws ServiceError.
    QCoro::Task<QList<StudentByFeeRecord>> getAllStudentsByFeeRecordsList();

    // The fee records of `month` and `year`. 200 gives "data" whatever the message; 404 an empty
    // list; another status the snackbar "Failed" / "Oops!, Something went wrong" and
    // ReadFailed. Failures below HTTP and records that cannot be read throw as above.
    QCoro::Task<QList<StudentFee>> getPaidFeeByMonth(QString month, QString year);

    struct Counts
    {
        int paid = 0;
        int pending = 0;
    };
    // Marks every member with a fee record among `paidRecords` as paid (all others not paid) and
    // counts: each record finds the first member whose local_id is its student_id and counts once
    // for that member (two records of one member count twice); a record of no member is skipped.
    static Counts markPaid(QList<StudentByFeeRecord>& members, const QList<StudentFee>& paidRecords);

    // Whether a due date is drawn red: the member is not paid and the date ("dd MMM, yyyy") lies
    // strictly before `today`. A date of another form is never red.
    static bool isDueDatePassed(const StudentByFeeRecord& member, const QDate& today);
};
