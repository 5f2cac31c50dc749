#pragma once

#include "core/Observable.h"
#include "records/Expence.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

// The gym's expenses on the service: add one, list a month's, delete one. One registered instance
// serves the expense screens and the monthly statistics, so a name or amount typed and not yet
// added is still there when the entry form opens again.
class ExpensesController
{
public:
    Observable<QString> expenceName;
    Observable<QString> expenceAmount;

    // Books an expense to `month` and `year`, dated today. Holds the progress
    // indicator until the answer is in. On success the "Expence Added"
    // dialog shows what was booked and the name and amount texts are cleared; any other answer
    // shows the red "Failed" snackbar and keeps the texts. A request that gets no readable answer
    // shows "Error" with the cause. True on success.
    QCoro::Task<bool> addExpence(QString name, QString amount, QString month, QString year);

    // The expenses booked to `month` and `year`, in the service's order. 200 without the success
    // message and 404 give an empty list silently; another status the red "Error" snackbar and
    // ReadFailed. A failure below HTTP or an unreadable answer shows "Error" with the cause and
    // throws ServiceError.
    QCoro::Task<QList<Expence>> fetchExpenceRecords(QString month, QString year);

    // "done" when the service deleted it, else "failed" (nothing shown, but a request that gets no
    // readable answer shows "Error" with the cause). Holds the progress indicator meanwhile.
    QCoro::Task<QString> deleteExpence(QString id);

    // The "Expence Added" confirmation; completes when it is closed.
    static QCoro::Task<void> showSubmittedDialog(QString name, QString month, QString year, QString amount,
                                                 QString date);

    // "Total Expence : Rs " and the sum of the amounts with grouped thousands. An amount that is
    // not a whole number counts as 0, so the line always belongs to the list beside it.
    static QString totalExpenceLine(const QList<Expence>& expences);
};
