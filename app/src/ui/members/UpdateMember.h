#pragma once

#include "core/Observable.h"
#include "records/Student.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class AddNewStudentController;
class PhotoPicker;
class QCheckBox;
class QLabel;
class SelectBox;
class Textformfield1;

// The edit form of one member, shown in a dialog from the member list. It edits its own copy of
// the member (the list may reload and replace its records while the dialog is open): the status
// switch at once, the other values when "Update" is pressed and the checks pass. A successful
// update emits `updated`; `student()` is then the record the service accepted, which the list
// takes over. A refused or abandoned edit leaves the list's record as it was.
class UpdateMember : public QWidget
{
    Q_OBJECT
public:
    explicit UpdateMember(const Student& student, QWidget* parent = nullptr);
    ~UpdateMember() override;

    // Start: the registered controller, the fee schedule, the fixed-fee setting, the member's values.
    void manageInit();
    void manageTotal();
    QCoro::Task<void> pickImage();
    QCoro::Task<void> openPackageBottomSheet();
    QCoro::Task<void> openPurposeBottomSheet();
    void choosePackage(int index);
    void choosePurpose(int index);
    void setActive(bool active);
    // The "Update" sequence: completeness, writing into the record, digits, the request.
    QCoro::Task<void> update();

    const Student& student() const { return m_student; }
    std::shared_ptr<AddNewStudentController> controller() const { return m_controller; }
    QString selectedPackage() const { return m_selectedPackage.value(); }
    QString selectedPurpose() const { return m_selectedPurpose.value(); }
    QString photoUrl() const { return m_photoUrl.value(); }
    std::optional<QString> newPhoto() const { return m_newPhoto; }
    bool isFixedFee() const { return m_fixedFee; }

signals:
    void updated();

private:
    void buildLayout();

    Student m_student;
    std::shared_ptr<AddNewStudentController> m_controller;
    QString m_standardFee;
    QString m_premiumFee;
    bool m_fixedFee = false;
    Observable<QString> m_selectedPackage;
    Observable<QString> m_selectedPurpose;
    Observable<QString> m_photoUrl{QString()};
    Observable<QString> m_admissionDate{QString()};
    std::optional<QString> m_newPhoto;

    PhotoPicker* m_photoPicker = nullptr;
    QLabel* m_statusText = nullptr;
    QCheckBox* m_statusSwitch = nullptr;
    SelectBox* m_packageBox = nullptr;
    SelectBox* m_purposeBox = nullptr;
};
