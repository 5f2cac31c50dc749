#include "controllers/ResetFeeController.h"

#include "controllers/AddFeeRecordController.h"
#include "core/Commons.h"
#include "core/ControllerRegistry.h"
#include "core/FailureReporter.h"
#include "core/Feedback.h"
#include "core/ProgressWait.h"
#include "service/ServiceClient.h"
#include "store/Dbfunctions.h"
#include "store/DiagnosticLog.h"

QCoro::Task<bool> ResetFeeController::pleaseResetFee()
{
    // Copies: what is sent is what gets stored, whatever is typed meanwhile.
    const QString standard = standardFee.value();
    const QString premium = premiumFee.value();
    const QString admission = admissionFee.value();
    ServiceClient::Params params{{QStringLiteral("standardFee"), standard},
                                 {QStringLiteral("premiumFee"), premium},
                                 {QStringLiteral("admissionFee"), admission},
                                 {QStringLiteral("gymId"), Commons::subscriber().id}};
    ServiceAnswer answer;
    ProgressWait wait;
    try {
        answer = co_await ServiceClient::get(Endpoint::UpdateGymFee, std::move(params));
    } catch (const ServiceError& error) {
        wait.close();
        throw FailureReporter::reported(QStringLiteral("pleaseResetFee"), error.message());
    }
    wait.close();
    if (!answer.isSuccess({QStringLiteral("Fee Successfully updated"), QStringLiteral("Fee Successfully added")})) {
        Commons::showCommonDialog(QStringLiteral("Error"), QStringLiteral("Something went wrong"));
        co_return false;
    }

    MonthlyFee schedule = Commons::monthlyFee();
    // A gym that never had a schedule stored gets one under its own id.
    if (!schedule.id)
        schedule.id = Commons::subscriber().id;
    schedule.standard_monthly_fee = standard;
    schedule.premium_monthly_fee = premium;
    schedule.admission_fee = admission;
    Commons::setMonthlyFee(schedule);
    // A member waiting in the fee entry is charged the new fee, not the one read before.
    if (const auto feeEntry = ControllerRegistry::find<AddFeeRecordController>())
        feeEntry->followSchedule();
    const StoreResult stored = Dbfunctions::addOrUpdateMonthlyFee(schedule);
    showFeeSubmittedDialog(standard, premium, admission);
    if (!stored) {
        // The service has the new fees and this desk uses them until it closes; only the copy
        // kept for the next start is missing, and the next sign-in reads them again.
        DiagnosticLog::print(QStringLiteral("Fee schedule not stored: ") + stored.error);
        Commons::showCommonDialog(QStringLiteral("Fees Not Saved on This Desk"),
                                  QStringLiteral("The gym service has the new fees, but this desk could not store "
                                                 "them: %1. They are used until the program is closed; sign in "
                                                 "again to keep them on this desk.")
                                      .arg(stored.error));
    }
    co_return true;
}

QCoro::Task<void> ResetFeeController::showFeeSubmittedDialog(QString standardFee, QString premiumFee,
                                                             QString admissionFee)
{
    Feedback::RecordDialog dialog;
    dialog.title = QStringLiteral("Fee Info Updated");
    dialog.rows = {{QStringLiteral("Standard Fee"), standardFee},
                   {QStringLiteral("Special Training Fee"), premiumFee},
                   {QStringLiteral("Admission Fee"), admissionFee}};
    co_await Feedback::instance().showRecordDialog(std::move(dialog));
}
