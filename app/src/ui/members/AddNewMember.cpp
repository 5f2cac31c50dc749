/*
 * Hosts the registration MemberForm in a frameless, resizable scroll area and owns the controller
 * it registers. Construction seeds fees, total and measurements from the fee schedule. The form's
 * submitted signal runs save: it validates, sends member and photo, and on the exact success reply
 * clears the particulars. It then reads back the new member's fee record and shows it as an
 * admission receipt.
 */
#include "ui/members/AddNewMember.h"

#include "controllers/AddNewStudentController.h"
#include "controllers/FeeReceipt.h"
#include "core/AmountText.h"
#include "core/Commons.h"
#include "core/ControllerRegistry.h"
#include "records/Student.h"
#include "store/DiagnosticLog.h"
#include "ui/shell/Theme.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <exception>

AddNewMember::AddNewMember(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AddNewMember"));
    // A fresh controller each time the form starts, so its texts start from their first values.
    ControllerRegistry::remove<AddNewStudentController>();
    // The result of put is kept here and handed to the form, so the screen and the form share one
    // controller.
    m_controller = ControllerRegistry::put(std::make_shared<AddNewStudentController>());
    buildLayout();
    // startValues reads from m_form, so it must run after buildLayout.
    startValues();
}

AddNewMember::~AddNewMember() = default;

void AddNewMember::startValues()
{
    if (!m_form->readFees())
        return;
    m_controller->monthlyFee.set(m_form->standardFee());

    // If either fee fails to parse as a whole number, the schedule dialog shows and only the
    // monthly fee set above stays. For example, "1000" and "2500" give a total of "3500".
    const auto admission = AmountText::wholeNumber(m_form->admissionFee(), AmountText::Sign::None);
    const auto standard = AmountText::wholeNumber(m_form->standardFee(), AmountText::Sign::None);
    if (!admission || !standard) {
        MemberForm::reportMissingSchedule();
        return;
    }
    m_controller->admissionFee.set(QString::number(*admission));
    for (Observable<QString>* size :
         {&m_controller->belly, &m_controller->waist, &m_controller->arm, &m_controller->chest})
        size->set(QStringLiteral("0"));
    m_controller->total.set(QString::number(*admission + *standard));
}

void AddNewMember::buildLayout()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("addNewMemberScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    Theme::mark(scroll, "role", QStringLiteral("clearScroll"));
    outer->addWidget(scroll);

    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("addNewMemberPage"));
    Theme::mark(page, "role", QStringLiteral("clearPage"));
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(16, 16, 16, 16);
    m_form = new MemberForm(MemberForm::Mode::Registration, m_controller, page);
    pageLayout->addWidget(m_form);
    pageLayout->addStretch();
    scroll->setWidget(page);
    connect(m_form, &MemberForm::submitted, this, [this] { save(); });
}

QCoro::Task<void> AddNewMember::save()
{
    // The controller stays alive for the whole request even if the form goes away meanwhile.
    const std::shared_ptr<AddNewStudentController> controller = m_controller;
    AddNewStudentController& c = *controller;
    // checkedMember shows its own error dialog and returns none when data is missing or not
    // numeric. A default Student is the base for a new member.
    const std::optional<Student> member = m_form->checkedMember(Student());
    if (!member)
        co_return;

    // The request may outlive the widget; self turns null if the widget is destroyed meanwhile.
    QPointer<AddNewMember> self(this);
    QString result;
    try {
        result = co_await controller->addStudentData(*member, m_form->chosenPhoto());
    } catch (const std::exception&) {
        // The controller has closed the progress indicator and told the operator; the form keeps
        // every input and the photo.
        co_return;
    }
    // Only this exact reply text counts as success. Any other reply leaves every input in place
    // for another try.
    if (result != QLatin1String("User Created Successfully") || !self)
        co_return;

    // The photo and the typed particulars are cleared, and measurements and pending fee go back to
    // "0".
    m_form->setPhoto(std::nullopt);
    for (Observable<QString>* text : {&c.name, &c.fatherName, &c.phone, &c.age, &c.weight, &c.cnic})
        text->set(QString());
    for (Observable<QString>* size : {&c.arm, &c.chest, &c.belly, &c.waist})
        size->set(QStringLiteral("0"));
    c.pendingFee.set(QStringLiteral("0"));
    // save completes only after the receipt task has completed.
    co_await showAdmissionSlip(AddNewStudentController::newMemberId());
}

QCoro::Task<void> AddNewMember::showAdmissionSlip(QString memberId)
{
    QPointer<AddNewMember> self(this);
    std::optional<AddNewStudentController::AdmissionReceipt> receipt;
    try {
        receipt = co_await AddNewStudentController::readAdmissionReceipt(memberId);
    } catch (const std::exception& error) {
        DiagnosticLog::print(QStringLiteral("Error: ") + QString::fromUtf8(error.what()));
        co_return;
    }
    // No receipt over another screen once the form is gone, nor without a fee record.
    if (!self || !receipt)
        co_return;
    const StudentFee& r = receipt->record;
    // Every value the receipt prints must be present. The fee id and the admin name may be missing
    // and become empty text instead.
    if (!r.name || !r.father_name || !r.amount || !r.month || !r.year || !r.recieve_date) {
        DiagnosticLog::print(QStringLiteral("Error: the fee record lacks a value the receipt needs"));
        co_return;
    }
    FeeReceipt shown;
    shown.title = QStringLiteral("Admission Fee Submitted");
    shown.payment.feeId = r.id.value_or(QString());
    shown.payment.memberId = memberId;
    shown.payment.name = *r.name;
    shown.payment.fatherName = *r.father_name;
    shown.payment.amount = *r.amount;
    shown.payment.pending = receipt->pendingAmount;
    shown.payment.month = *r.month;
    shown.payment.year = *r.year;
    shown.payment.date = *r.recieve_date;
    shown.payment.receivedBy = Commons::admin().name.value_or(QString());
    shown.admin = shown.payment.receivedBy;
    shown.slip = SlipPrinter::FeeSlip::Admission;
    co_await FeeReceipt::show(std::move(shown));
}
