#pragma once

#include "ui/members/MemberForm.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class AddNewStudentController;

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

    QCoro::Task<void> pickImage() { return m_form->pickImage(); }
    void choosePackage(int index) { m_form->choosePackage(index); }
    void choosePurpose(int index) { m_form->choosePurpose(index); }
    void setPickedDate(const QDate& date) { m_form->setPickedDate(date); }

    // The "Save" sequence: the form's checks, the request, the partial clearing and the receipt.
    QCoro::Task<void> save();
    // The first fee record of the new member as the "Admission Fee Submitted" receipt; any failure
    // is logged and otherwise ignored.
    QCoro::Task<void> showAdmissionSlip(QString memberId);

    MemberForm* form() const { return m_form; }
    std::shared_ptr<AddNewStudentController> controller() const { return m_controller; }
    QString selectedPackage() const { return m_form->selectedPackage(); }
    QString selectedPurpose() const { return m_form->selectedPurpose(); }
    QString shownAdmissionDate() const { return m_form->shownAdmissionDate(); }
    std::optional<QString> chosenPhoto() const { return m_form->chosenPhoto(); }
    bool isFixedFee() const { return m_form->isFixedFee(); }

private:
    void buildLayout();
    // The fees the form starts with: the standard monthly fee, the admission fee, their total and
    // zero measurements.
    void startValues();

    std::shared_ptr<AddNewStudentController> m_controller;
    MemberForm* m_form = nullptr;
};
