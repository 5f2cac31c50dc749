#pragma once

#include "controllers/MemberFormRules.h"
#include "core/Observable.h"
#include "records/Student.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QIcon>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class AddNewStudentController;
class PhotoPicker;
class QBoxLayout;
class QCheckBox;
class QLabel;
class DateField;
class SelectBox;
class Textformfield1;

// The member form of both the registration and the edit screen, on its white card: photo,
// particulars, measurements, package and purpose sheets, fees and the button under them. The
// registration adds the admission date (picked from a calendar) and the pending fee and keeps the
// total read-only; the edit adds the active switch. The texts live in the controller the screen
// hands over; the screen does the request when `submitted` arrives and the values pass
// `checkedMember`.
class MemberForm : public QWidget
{
    Q_OBJECT
public:
    using Mode = MemberFormRules::Mode;

    MemberForm(Mode mode, std::shared_ptr<AddNewStudentController> controller, QWidget* parent = nullptr);
    ~MemberForm() override;

    // The fixed-fee setting (which locks the monthly fee against typing) and the package prices.
    // False, after telling the operator, when the gym's fee schedule is incomplete.
    bool readFees();
    // Tells the operator the gym's fees are to be set first.
    static void reportMissingSchedule();

    // Total := monthly fee + admission fee, a non-number counting as 0.
    void manageTotal();
    // Asks the platform's file dialog for one image; cancelling changes nothing.
    QCoro::Task<void> pickImage();
    QCoro::Task<void> openPackageBottomSheet();
    QCoro::Task<void> openPurposeBottomSheet();
    // What the sheet rows and the calendar do once chosen.
    void choosePackage(int index);
    void choosePurpose(int index);
    void setPickedDate(const QDate& date);
    void takeAdmissionDate(const QString& text);

    // The values a member record starts the form with.
    void showChoices(const QString& package, const QString& purpose);
    void setPhoto(std::optional<QString> path);
    void showPhotoUrl(const QString& url);
    void showStatus(const QString& text, bool active);

    // `base` with the form's values when they pass the checks; else the operator is told why and none.
    std::optional<Student> checkedMember(Student base) const;

    QString standardFee() const { return m_standardFee; }
    QString admissionFee() const { return m_admissionFee; }
    QString selectedPackage() const { return m_selectedPackage.value(); }
    QString selectedPurpose() const { return m_selectedPurpose.value(); }
    QString shownAdmissionDate() const { return m_shownDate.value(); }
    std::optional<QString> chosenPhoto() const { return m_photo; }
    bool isFixedFee() const { return m_fixedFee; }

signals:
    void submitted();
    void activeToggled(bool active);

private:
    void buildLayout();
    // A heading and, under it, a box of the same title that opens a sheet or the calendar.
    static SelectBox* addBox(QWidget* card, QBoxLayout* column, const QString& title, const QString& objectName,
                             const QIcon& icon = QIcon());

    Mode m_mode;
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
    QLabel* m_statusText = nullptr;
    QCheckBox* m_statusSwitch = nullptr;
    SelectBox* m_packageBox = nullptr;
    SelectBox* m_purposeBox = nullptr;
    DateField* m_dateBox = nullptr;
    Textformfield1* m_monthlyFeeField = nullptr;
};
