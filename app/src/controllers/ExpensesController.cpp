/*
 * Runs the gym's expense requests (add, list a month, delete) and builds the total line shown
 * beside a list. Add holds a ProgressWait and closes it on every exit before anything is shown.
 * Only after the answer passes the write check does add clear the observable name and amount
 * texts, and it then fires the confirmation dialog without awaiting it. The list read leaves
 * status handling to AnswerRules. A service or record error is rethrown as the value
 * FailureReporter::reported returns.
 */
#include "controllers/ExpensesController.h"

#include "controllers/AnswerRules.h"
#include "controllers/DeleteRequest.h"
#include "core/AmountText.h"
#include "core/Commons.h"
#include "core/FailureReporter.h"
#include "core/Feedback.h"
#include "core/ProgressWait.h"
#include "records/RecordError.h"
#include "service/ServiceClient.h"

namespace {

// Matched exactly against the service's message, so these texts must stay as they stand.
const QString kAdded = QStringLiteral("Expence Successfully added");
const QString kDeleted = QStringLiteral("DATA DELTED SUCCESSFULLY");

void showAddFailed()
{
    Feedback::instance().showSnackbar(QStringLiteral("Failed"), QStringLiteral("Oops!, Something went wrong"),
                                      Feedback::SnackbarStyle::Error);
}

} // namespace

QCoro::Task<bool> ExpensesController::addExpence(QString name, QString amount, QString month, QString year)
{
    // Taken once, so the request and the confirmation dialog carry the same date.
    const QString today = Commons::getCurrentDate();
    ServiceClient::Params params{{QStringLiteral("name"), name},   {QStringLiteral("amount"), amount},
                                 {QStringLiteral("month"), month}, {QStringLiteral("year"), year},
                                 {QStringLiteral("date"), today},  {QStringLiteral("gymId"), Commons::subscriber().id}};
    ServiceAnswer answer;
    ProgressWait wait;
    try {
        answer = co_await ServiceClient::get(Endpoint::AddExpence, std::move(params));
    } catch (const ServiceError& error) {
        // Every exit path closes the wait before reporting or returning.
        wait.close();
        FailureReporter::reported(QStringLiteral("addExpence"), error.message());
        co_return false;
    }
    wait.close();
    // Any outcome but Success keeps the typed texts, so the operator can try again without
    // retyping.
    if (AnswerRules::write(answer, {kAdded}) != AnswerRules::WriteOutcome::Success) {
        showAddFailed();
        co_return false;
    }
    // Not awaited: the form is ready for the next expense while the operator reads the dialog.
    showSubmittedDialog(name, month, year, amount, today);
    // The dialog got name and amount as its own parameters, so clearing the observables does not
    // change what it shows.
    expenceName.set(QString());
    expenceAmount.set(QString());
    co_return true;
}

QCoro::Task<QList<Expence>> ExpensesController::fetchExpenceRecords(QString month, QString year)
{
    try {
        ServiceClient::Params params{{QStringLiteral("month"), month},
                                     {QStringLiteral("year"), year},
                                     {QStringLiteral("gymId"), Commons::subscriber().id}};
        const ServiceAnswer answer = co_await ServiceClient::get(Endpoint::GetExpences, std::move(params));
        co_return AnswerRules::reportedListRead<Expence>(
            answer, Notice::snackbar(QStringLiteral("Error"), QStringLiteral("Something went wrong!")));
    } catch (const ServiceError& error) {
        // The report is made first and its returned value is thrown, so the caller still sees the
        // failure.
        throw FailureReporter::reported(QStringLiteral("fetchExpenceRecords"), error.message());
    } catch (const RecordError& error) {
        throw FailureReporter::reported(QStringLiteral("fetchExpenceRecords"), error.message());
    }
}

QCoro::Task<QString> ExpensesController::deleteExpence(QString id)
{
    return DeleteRequest::send(Endpoint::DeleteExpence, std::move(id), kDeleted);
}

QCoro::Task<void> ExpensesController::showSubmittedDialog(QString name, QString month, QString year, QString amount,
                                                          QString date)
{
    Feedback::RecordDialog dialog;
    dialog.title = QStringLiteral("Expence Added");
    dialog.rows = {{QStringLiteral("Expence Name"), name},
                   {QStringLiteral("Expence Amount"), amount},
                   {QStringLiteral("Date"), date},
                   {QStringLiteral("Month"), month},
                   {QStringLiteral("Year"), year}};
    co_await Feedback::instance().showRecordDialog(std::move(dialog));
}

// Sums in qint64 so that many large amounts do not overflow an int.
QString ExpensesController::totalExpenceLine(const QList<Expence>& expences)
{
    qint64 sum = 0;
    for (const Expence& expence : expences)
        sum += AmountText::wholeNumber(expence.amount.value_or(QString())).value_or(0);
    return QStringLiteral("Total Expence : Rs ") + AmountText::grouped(sum);
}
