#pragma once

#include "records/Student.h"
#include "ui/members/MemberForm.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class AddNewStudentController;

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

    QCoro::Task<void> pickImage() { return m_form->pickImage(); }
    void choosePackage(int index) { m_form->choosePackage(index); }
    void choosePurpose(int index) { m_form->choosePurpose(index); }
    void setActive(bool active);
    // The "Update" sequence: the form's checks on a copy of the record, then the request.
    QCoro::Task<void> update();

    MemberForm* form() const { return m_form; }
    const Student& student() const { return m_student; }
    std::shared_ptr<AddNewStudentController> controller() const { return m_controller; }
    QString selectedPackage() const { return m_form->selectedPackage(); }
    QString selectedPurpose() const { return m_form->selectedPurpose(); }
    std::optional<QString> newPhoto() const { return m_form->chosenPhoto(); }
    bool isFixedFee() const { return m_form->isFixedFee(); }

signals:
    void updated();

private:
    // The member's values into the form, then the fixed-fee setting and the package prices.
    void showMember();

    Student m_student;
    std::shared_ptr<AddNewStudentController> m_controller;
    MemberForm* m_form = nullptr;
};
