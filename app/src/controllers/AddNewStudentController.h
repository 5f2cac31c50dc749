#pragma once

#include "core/Observable.h"
#include "records/Student.h"
#include "records/StudentFee.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

// The texts of the registration and edit forms, and the two member requests that send them with
// the photo. The registration form replaces the registered instance each time it starts; the edit
// form uses whichever instance is registered.
class AddNewStudentController
{
public:
    AddNewStudentController();

    Observable<QString> name;
    Observable<QString> fatherName;
    Observable<QString> phone;
    Observable<QString> age;
    Observable<QString> cnic;
    Observable<QString> weight;
    Observable<QString> chest;
    Observable<QString> belly;
    Observable<QString> waist;
    Observable<QString> arm;
    Observable<QString> monthlyFee;
    Observable<QString> admissionFee;
    Observable<QString> total;
    Observable<QString> pendingFee;
    Observable<QString> admissionDate; // today at creation, "dd MMM, yyyy"

    // Sends the registration with `photo` (a local file). Holds the progress
    // indicator until the answer arrives. "User Created Successfully" (newMemberId set, green snackbar, the
    // particulars cleared) or "failed" (the service's "message" in the "Error" dialog). A request
    // that cannot be completed shows "Error" with the cause and throws
    // ServiceError.
    QCoro::Task<QString> addStudentData(Student member, std::optional<QString> photo);

    // Sends the member's changes; the file part only when `photo` is a newly chosen file.
    // "success" when the answer's "status" is the number 200 (green "Success" snackbar), else
    // "failed" (red "Failed" snackbar). Holds the progress indicator until the answer arrives.
    // A failure shows the red "Error" snackbar with the cause and throws ServiceError.
    QCoro::Task<QString> editStudent(Student member, std::optional<QString> photo);

    // What the admission receipt shows besides the member: the first fee record and the pending
    // amount of its first due ("0" without one).
    struct AdmissionReceipt
    {
        StudentFee record;
        QString pendingAmount;
    };
    // Reads the new member's fee records and the dues of the first one, writing their numbers to
    // standard output. None when the member has no fee record. Quiet: the registration has
    // already succeeded, so a failed or refused read shows nothing (an "Error" after the green
    // success would have the operator register the member again); it throws ServiceError for
    // the caller to log.
    static QCoro::Task<std::optional<AdmissionReceipt>> readAdmissionReceipt(QString memberId);

    // The member ID the last successful registration received; kept for the whole run.
    static QString newMemberId();

    // Six digits for the member mobile app, from the system's cryptographic random source: a
    // password taken from the clock could be guessed from the registration time.
    static QString makeMemberPassword();

private:
    static QString s_newMemberId;
};
