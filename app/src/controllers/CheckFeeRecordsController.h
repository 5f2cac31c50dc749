#pragma once

#include "core/Observable.h"
#include "records/Pending.h"
#include "records/Student.h"
#include "records/StudentFee.h"
#include "service/Endpoint.h"
#include "service/ServiceClient.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>

// The fee section's list requests (fee records, pending dues, today's payers) and the three
// pending-due actions. Shared through the registry by the fee screens and the registration form.
//
// Every list read: 200 with "DATA FETCHED SUCCESSFULLY" gives the records in the service's order;
// 200 with another message or 404 an empty list silently; another status the dialog "Error" /
// "Something went wrong!" and an empty list. A failure below HTTP, a body that is not a JSON
// object or a value of the wrong kind shows the "Error" dialog with the cause and throws
// ServiceError.
class CheckFeeRecordsController
{
public:
    QCoro::Task<QList<StudentFee>> fetchFeeRecords(QString memberId);
    QCoro::Task<QList<Pending>> getAllPendingofMember(QString memberId);
    QCoro::Task<QList<Pending>> getPendingofFeeRecord(QString feeId);
    QCoro::Task<QList<Pending>> fetchPendingDuesFeeRecords();
    QCoro::Task<QList<Pending>> getClearPendingDuesRecords();
    QCoro::Task<QList<Student>> getTodayFeePayingStudents(QString date);

    // Pending-due actions. Receiving and deleting one hold the progress indicator until
    // the answer arrives; true on 200
    // with the action's success message (after its green snackbar); otherwise the dialog "Error" /
    // "Something went wrong!" and false. `amount` is the due's total_amount; `admin` the name of
    // the admin signed in. The receipt's snackbar names `pendingAmount`, the money taken.
    QCoro::Task<bool> clearPendingDueRecord(QString id, QString studentId, QString regarding, QString amount,
                                            QString name, QString admin, QString pendingAmount);
    QCoro::Task<bool> deletePendingDueRecord(QString id, QString studentId, QString regarding, QString amount,
                                             QString name, QString admin);
    // Sends the signed-in admin's name itself.
    QCoro::Task<bool> deleteAllPendingDueRecord();

    // The search text of the member fee history screen.
    Observable<QString>& searchText() { return m_searchText; }

private:
    // A list read by the family's rules, parsed straight from its bytes; none when the list is
    // empty or could not be read (the operator was told). Records are made from it afterwards.
    QCoro::Task<std::optional<ServiceAnswer>> readList(Endpoint endpoint, ServiceClient::Params params);
    // Whether a due's action holds the progress indicator while it runs ("Clear All" does not).
    enum class Indicator { None, Shown };
    QCoro::Task<bool> pendingAction(Endpoint endpoint, ServiceClient::Params params, QString successText,
                                    QString snackTitle, QString snackMessage, Indicator indicator);

    Observable<QString> m_searchText{QString()};
};
