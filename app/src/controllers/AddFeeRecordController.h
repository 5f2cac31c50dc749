#pragma once

#include "core/FeePayment.h"
#include "core/Observable.h"
#include "records/Student.h"

#include <QCoro/QCoroTask>
#include <QString>

// The fee entry's form texts and the two requests behind it: taking a monthly fee (partly paid,
// the rest left as a pending due) and moving a member's next fee date. One registered instance
// serves the fee entry and the next-fee-date form, so typed texts survive leaving the screen.
class AddFeeRecordController
{
public:
    static inline const QString kSubmitted = QStringLiteral("Fee Submitted Successfully");
    static inline const QString kAlreadyPaid = QStringLiteral("Fee Already Paid");
    static inline const QString kFailed = QStringLiteral("failed");
    static inline const QString kError = QStringLiteral("error");

    // The fee form.
    Observable<QString> memberId{QString()};
    Observable<QString> memberName{QString()};
    Observable<QString> memberFatherName{QString()};
    Observable<QString> fee{QString()};
    Observable<QString> remaining{QString()};
    Observable<QString> receivingDate{QString()};
    Observable<QString> receivedBy{QString()};
    Observable<QString> searchText{QString()};
    // The next-fee-date form.
    Observable<QString> upcomingMemberId{QString()};
    Observable<QString> upcomingFeeDate{QString()};

    QString standardFee() const { return m_standardFee; }
    QString premiumFee() const { return m_premiumFee; }
    QString adminName() const { return m_adminName; }

    // Admin name and received-by := the signed-in admin's name.
    void setAdminName();
    // The two monthly fees from the gym's fee schedule, the receiving date := today, the search
    // := "". Without a complete schedule the fees stay "" and the "Fee schedule missing" dialog
    // says where to set it; false then. A member in the form gets the fee the schedule now asks.
    bool getsSaveData();
    // Empties the member's fields (ID, name, father name, fee, remaining): the fee entry opens
    // without a member left from an earlier visit.
    void clearMember();
    // The schedule's fees read again; a member in the form gets the fee the schedule now asks.
    // False when the schedule is not complete (the fees are then "").
    bool followSchedule();
    // A chosen member into the form: ID, name, father name, Remaining "0" and the fee of the
    // member's package (another package keeps the fee shown); the search is cleared.
    void setValueToFeeForm(const Student& member);

    // Sends the payment (its receivedBy is sent as takenBy; its feeId is not sent). Holds the progress
    // indicator until the answer arrives. kSubmitted (the fee-submitted dialog opens;
    // 200 ms later the member's fields are cleared), kAlreadyPaid, kFailed (status not 200) or
    // kError (another message), each after its dialog. A request that gets no readable answer
    // shows "Error" with the cause and throws ServiceError.
    QCoro::Task<QString> addStudentFee(FeePayment payment);
    // "Fee Submitted" with the payment's values; "Print" prints the fee slip and leaves it open.
    // The slip is received by the admin the screen took when it opened. Completes when the
    // dialog is closed.
    QCoro::Task<void> showFeeSubmittedDialog(FeePayment payment);

    // Sends the next-fee-date form. Holds the progress indicator until the answer arrives.
    // True on success ("Updated" dialog, both texts cleared); false after the "Member not found"
    // or "Error" dialog. A request without a readable answer shows "Error" and throws ServiceError.
    QCoro::Task<bool> pleseUpdateUpcomingFeeDate();

private:
    // The fee of a member of `package`; `otherwise` for a package the schedule does not know.
    QString feeOfPackage(const QString& package, const QString& otherwise) const;

    QString m_package; // of the member in the form
    QString m_standardFee;
    QString m_premiumFee;
    QString m_adminName;
};
