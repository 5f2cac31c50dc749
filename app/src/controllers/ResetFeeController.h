#pragma once

#include "core/Observable.h"

#include <QCoro/QCoroTask>
#include <QString>

// The gym's fee schedule form: the three fees, sent to the service and, once it accepted them,
// kept as the local schedule that the fee entry and the registration form propose.
class ResetFeeController
{
public:
    Observable<QString> standardFee{QString()};
    Observable<QString> premiumFee{QString()};
    Observable<QString> admissionFee{QString()};

    // Sends the three texts. Holds the progress indicator until the
    // answer arrives. True once the service accepted them: the signed-in schedule and the stored
    // one hold the new fees and "Fee Info Updated" is shown. False after "Error" / "Something went
    // wrong", the local schedule unchanged. Throws ServiceError (after the "Error" dialog with the
    // cause) when no readable answer arrives.
    QCoro::Task<bool> pleaseResetFee();
    // Completes when the dialog is closed.
    QCoro::Task<void> showFeeSubmittedDialog(QString standardFee, QString premiumFee, QString admissionFee);
};
