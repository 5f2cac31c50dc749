#pragma once

#include "core/Observable.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class AddNewStudentController;
class PhotoPicker;
class SelectBox;
class Textformfield1;

// The registration form of the "Add New Member" tab: particulars, photo, measurements, package,
// purpose, admission date and first payment, sent with the photo in one request. A successful
// registration clears the member's particulars (keeping package, purpose and fees for the next
// member) and shows the admission fee receipt, from which the admission fee slip is printed.
class AddNewMember : public QWidget
{
    Q_OBJECT
public:
    explicit AddNewMember(QWidget* parent = nullptr);
    ~AddNewMember() override;

    // The form's start: a fresh registered controller, the fixed-fee setting, the fee schedule.
    void getsSaveData();
    // Total := monthly fee + admission fee, a non-number counting as 0.
    void manageTotal();
    // Asks the platform's file dialog for one image; cancelling changes nothing.
    QCoro::Task<void> pickImage();
    QCoro::Task<void> pickDate();
    QCoro::Task<void> openPackageBottomSheet();
    QCoro::Task<void> openPurposeBottomSheet();
    // What the sheet rows and the calendar do once chosen.
    void choosePackage(int index);
    void choosePurpose(int index);
    void setPickedDate(const QDate& date);

    // The "Save" sequence: checks in order, the request, the partial clearing and the receipt.
    QCoro::Task<void> save();
    // The first fee record of the new member as the "Admission Fee Submitted" receipt; any failure
    // is logged and otherwise ignored.
    QCoro::Task<void> showAdmissionSlip(QString memberId);

    std::shared_ptr<AddNewStudentController> controller() const { return m_controller; }
    QString selectedPackage() const { return m_selectedPackage.value(); }
    QString selectedPurpose() const { return m_selectedPurpose.value(); }
    QString shownAdmissionDate() const { return m_shownDate.value(); }
    std::optional<QString> chosenPhoto() const { return m_photo; }
    bool isFixedFee() const { return m_fixedFee; }

private:
    void buildLayout();
    void setPhoto(std::optional<QString> path);

    std::shared_ptr<AddNewStudentController> m_controller;
    QString m_standardFee;
    QString m_premiumFee;
    QString m_admissionFee;
    bool m_fixedFee = false;
    Observable<QString> m_selectedPackage;
    Observable<QString> m_selectedPurpose;
    Observable<QString> m_shownDate{QString()};
    std::optional<QString> m_photo;

    PhotoPicker* m_photoPicker = nullptr;
    SelectBox* m_packageBox = nullptr;
    SelectBox* m_purposeBox = nullptr;
    SelectBox* m_dateBox = nullptr;
    Textformfield1* m_monthlyFeeField = nullptr;
};
