#include "ui/members/UpdateMember.h"

#include "controllers/AddNewStudentController.h"
#include "core/Commons.h"
#include "core/ControllerRegistry.h"
#include "service/ServiceClient.h"

#include <QPointer>
#include <QVBoxLayout>

#include <exception>

UpdateMember::UpdateMember(const Student& student, QWidget* parent)
    : QWidget(parent)
    , m_student(student)
{
    setObjectName(QStringLiteral("UpdateMember"));
    m_controller = ControllerRegistry::findOrPut<AddNewStudentController>();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_form = new MemberForm(MemberForm::Mode::Edit, m_controller, this);
    outer->addWidget(m_form);
    m_form->showStatus(m_student.statusText(), m_student.isActiveMember());
    connect(m_form, &MemberForm::activeToggled, this, [this](bool on) {
        setActive(on);
        m_form->showStatus(m_student.statusText(), m_student.isActiveMember());
    });
    connect(m_form, &MemberForm::submitted, this, [this] { update(); });
    showMember();
}

UpdateMember::~UpdateMember() = default;

void UpdateMember::showMember()
{
    // The member's own values first: they do not depend on the fee schedule, and a form left with
    // another member's values would write those into this member on "Update".
    AddNewStudentController& c = *m_controller;
    c.name.set(m_student.name);
    c.fatherName.set(m_student.father_name);
    c.phone.set(m_student.phone);
    c.cnic.set(m_student.cnic);
    c.age.set(m_student.age);
    c.weight.set(m_student.weight);
    c.chest.set(m_student.chest_size);
    c.belly.set(m_student.belly_size);
    c.waist.set(m_student.waist_size);
    c.arm.set(m_student.arm_size);
    c.monthlyFee.set(m_student.fee);
    c.admissionFee.set(m_student.admission_fee);
    c.admissionDate.set(m_student.joining_date);
    c.total.set(m_student.total);

    m_form->showChoices(m_student.package, m_student.purpose);
    m_form->showPhotoUrl(m_student.image_url.isEmpty() ? QString() : ServiceClient::imageUrl(m_student.image_url));
    // Only the package sheet needs the schedule; without it the sheet offers no amounts.
    m_form->readFees();
}

void UpdateMember::setActive(bool active)
{
    m_student.isActive = active ? QStringLiteral("1") : QStringLiteral("0");
}

QCoro::Task<void> UpdateMember::update()
{
    const std::shared_ptr<AddNewStudentController> controller = m_controller;
    // Written into a copy: a refused edit must not show in the form's record or the list.
    const std::optional<Student> checked = m_form->checkedMember(m_student);
    if (!checked)
        co_return;
    const Student s = *checked;

    QPointer<UpdateMember> self(this);
    const std::optional<QString> photo = m_form->chosenPhoto();
    QString result;
    try {
        result = co_await controller->editStudent(s, photo);
    } catch (const std::exception&) {
        co_return; // the controller has told the operator; the dialog stays open
    }
    if (!self || result != QLatin1String("success"))
        co_return;
    // The service keeps a new photo under a name of its own; the reload that follows brings it.
    self->m_student = s;
    emit self->updated();
}
