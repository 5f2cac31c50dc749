#include "ui/members/UpdateMember.h"

#include "controllers/AddNewStudentController.h"
#include "controllers/MemberFormRules.h"
#include "core/Commons.h"
#include "core/ControllerRegistry.h"
#include "service/ServiceClient.h"
#include "store/Dbfunctions.h"
#include "ui/members/ImageFilePicker.h"
#include "ui/widgets/FormKit.h"
#include "ui/widgets/OptionSheet.h"
#include "ui/members/PhotoPicker.h"
#include "ui/widgets/SelectBox.h"
#include "ui/shell/Theme.h"
#include "ui/widgets/Textformfield1.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

UpdateMember::UpdateMember(const Student& student, QWidget* parent)
    : QWidget(parent)
    , m_student(student)
    , m_selectedPackage(MemberFormRules::kSelectPackage)
    , m_selectedPurpose(MemberFormRules::kSelectPurpose)
{
    setObjectName(QStringLiteral("UpdateMember"));
    m_controller = ControllerRegistry::findOrPut<AddNewStudentController>();
    buildLayout();
    manageInit();
}

UpdateMember::~UpdateMember() = default;

void UpdateMember::manageInit()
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

    m_admissionDate.set(m_student.joining_date);
    m_selectedPurpose.set(m_student.purpose);
    m_selectedPackage.set(m_student.package);
    m_photoUrl.set(ServiceClient::imageUrl(m_student.image_url));
    m_photoPicker->showUrl(m_student.image_url.isEmpty() ? QString() : m_photoUrl.value());

    const std::optional<Settings> settings = Dbfunctions::getSettings();
    m_fixedFee = settings && settings->keepFixedFee == QLatin1String("1");
    if (auto* monthly = findChild<QLineEdit*>(QStringLiteral("field_Monthly Fee")))
        monthly->setReadOnly(m_fixedFee);

    // Only the package sheet needs the schedule; without it the sheet offers no amounts.
    const QList<MonthlyFee> schedules = Dbfunctions::getAllMonthlyFee();
    if (schedules.isEmpty() || !schedules.first().premium_monthly_fee || !schedules.first().standard_monthly_fee
        || !schedules.first().admission_fee) {
        Commons::showCommonDialog(QStringLiteral("Fee schedule missing"),
                                  QStringLiteral("Set the gym's fees under Fee > Update Fee."));
        return;
    }
    m_premiumFee = *schedules.first().premium_monthly_fee;
    m_standardFee = *schedules.first().standard_monthly_fee;
}

void UpdateMember::buildLayout()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QWidget* card = FormKit::card(this, QStringLiteral("updateMemberCard"));
    outer->addWidget(card);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(28, 24, 28, 28);
    column->setSpacing(14);

    m_photoPicker = new PhotoPicker(card);
    connect(m_photoPicker, &PhotoPicker::pickRequested, this, &UpdateMember::pickImage);
    column->addWidget(m_photoPicker, 0, Qt::AlignHCenter);

    auto* statusRow = new QHBoxLayout;
    statusRow->addStretch();
    m_statusText = new QLabel(card);
    m_statusText->setObjectName(QStringLiteral("statusText"));
    m_statusText->setFont(Theme::font(15, 600));
    statusRow->addWidget(m_statusText);
    m_statusSwitch = new QCheckBox(card);
    m_statusSwitch->setObjectName(QStringLiteral("statusSwitch"));
    m_statusSwitch->setAccessibleName(QStringLiteral("Active"));
    m_statusSwitch->setCursor(Qt::PointingHandCursor);
    // Drawn as an on/off switch: a rounded track that turns purple when on.
    m_statusSwitch->setStyleSheet(QStringLiteral(
        "QCheckBox::indicator { width: 44px; height: 24px; border-radius: 12px; }"
        "QCheckBox::indicator:unchecked { background: qradialgradient(cx:0.27, cy:0.5, radius:0.23, fx:0.27, fy:0.5,"
        " stop:0 white, stop:0.9 white, stop:1 #BDBDBD); }"
        "QCheckBox::indicator:checked { background: qradialgradient(cx:0.73, cy:0.5, radius:0.23, fx:0.73, fy:0.5,"
        " stop:0 white, stop:0.9 white, stop:1 #B248B2); }"));
    statusRow->addWidget(m_statusSwitch);
    statusRow->addStretch();
    column->addLayout(statusRow);
    auto redrawStatus = [this] {
        m_statusText->setText(m_student.statusText());
        QSignalBlocker block(m_statusSwitch);
        m_statusSwitch->setChecked(m_student.isActiveMember());
    };
    redrawStatus();
    connect(m_statusSwitch, &QCheckBox::toggled, this, [this, redrawStatus](bool on) {
        setActive(on);
        redrawStatus();
    });

    AddNewStudentController& c = *m_controller;
    auto total = [this] { manageTotal(); };
    auto* columns = new QHBoxLayout;
    columns->setSpacing(32);
    auto* left = new QVBoxLayout;
    left->setSpacing(14);
    auto* right = new QVBoxLayout;
    right->setSpacing(14);
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    column->addLayout(columns);

    left->addWidget(FormKit::field(card, QStringLiteral("Member Name"), c.name));
    left->addWidget(FormKit::field(card, QStringLiteral("Member FatherName"), c.fatherName));
    left->addLayout(FormKit::row({FormKit::field(card, QStringLiteral("Member Age"), c.age),
                                          FormKit::field(card, QStringLiteral("Weight in kgs"), c.weight)}));
    left->addLayout(FormKit::row({FormKit::field(card, QStringLiteral("Arm Size"), c.arm),
                                          FormKit::field(card, QStringLiteral("Chest Size"), c.chest),
                                          FormKit::field(card, QStringLiteral("Belly Size"), c.belly),
                                          FormKit::field(card, QStringLiteral("Waist Size"), c.waist)}));
    left->addLayout(FormKit::row({FormKit::field(card, QStringLiteral("Phone Number"), c.phone),
                                          FormKit::field(card, QStringLiteral("CNIC No"), c.cnic)}));
    left->addStretch();

    right->addWidget(FormKit::heading(card, QStringLiteral("Membership Package")));
    m_packageBox = new SelectBox(QStringLiteral("Membership Package"), QIcon(), card);
    m_packageBox->setObjectName(QStringLiteral("packageBox"));
    right->addWidget(m_packageBox);
    right->addWidget(FormKit::heading(card, QStringLiteral("Purpose of training")));
    m_purposeBox = new SelectBox(QStringLiteral("Purpose of training"), QIcon(), card);
    m_purposeBox->setObjectName(QStringLiteral("purposeBox"));
    right->addWidget(m_purposeBox);
    right->addWidget(FormKit::heading(card, QStringLiteral("Admision Fee")));
    right->addWidget(FormKit::field(card, QStringLiteral("Admission Fee"), c.admissionFee, false, total));
    right->addWidget(FormKit::heading(card, QStringLiteral("Monthly Fee")));
    right->addWidget(FormKit::field(card, QStringLiteral("Monthly Fee"), c.monthlyFee, false, total));
    // Typing into the total itself recomputes nothing.
    right->addWidget(FormKit::field(card, QStringLiteral("Total Fee"), c.total));
    right->addStretch();

    column->addSpacing(12);
    QWidget* button = FormKit::primaryButton(card, QStringLiteral("Update"), QStringLiteral("updateButton"));
    column->addWidget(button, 0, Qt::AlignHCenter);

    m_selectedPackage.subscribe(m_packageBox, [this](const QString& text) { m_packageBox->setText(text); });
    m_selectedPurpose.subscribe(m_purposeBox, [this](const QString& text) { m_purposeBox->setText(text); });
    connect(m_packageBox, &QAbstractButton::clicked, this, [this] { openPackageBottomSheet(); });
    connect(m_purposeBox, &QAbstractButton::clicked, this, [this] { openPurposeBottomSheet(); });
    connect(static_cast<QPushButton*>(button), &QPushButton::clicked, this, [this] { update(); });
}

void UpdateMember::setActive(bool active)
{
    m_student.isActive = active ? QStringLiteral("1") : QStringLiteral("0");
}

void UpdateMember::manageTotal()
{
    m_controller->total.set(MemberFormRules::total(m_controller->monthlyFee, m_controller->admissionFee));
}

QCoro::Task<void> UpdateMember::pickImage()
{
    QPointer<UpdateMember> self(this);
    const std::optional<QString> path = co_await ImageFilePicker::pick(this);
    if (!self || !path)
        co_return;
    self->m_newPhoto = path;
    self->m_photoPicker->showFile(*path);
}

QCoro::Task<void> UpdateMember::openPackageBottomSheet()
{
    QPointer<UpdateMember> self(this);
    // Named, not braced inside the await: GCC 12 cannot keep an initializer list across a suspension.
    QList<OptionSheet::Option> rows{{MemberFormRules::kStandardPackage, QStringLiteral("Rs ") + m_standardFee},
                                    {MemberFormRules::kSpecialPackage, QStringLiteral("Rs ") + m_premiumFee}};
    const int index = co_await OptionSheet::choose(this, QStringLiteral("Select Package"), std::move(rows));
    if (self && index >= 0)
        self->choosePackage(index);
}

void UpdateMember::choosePackage(int index)
{
    m_selectedPackage.set(MemberFormRules::packages().at(index));
    m_controller->monthlyFee.set(index == 0 ? m_standardFee : m_premiumFee);
    manageTotal();
}

QCoro::Task<void> UpdateMember::openPurposeBottomSheet()
{
    QPointer<UpdateMember> self(this);
    QList<OptionSheet::Option> rows;
    for (const QString& purpose : MemberFormRules::purposes())
        rows.append({purpose, QString()});
    const int index = co_await OptionSheet::choose(this, QStringLiteral("Purpose of Training"), std::move(rows));
    if (self && index >= 0)
        self->choosePurpose(index);
}

void UpdateMember::choosePurpose(int index)
{
    m_selectedPurpose.set(MemberFormRules::purposes().at(index));
}

QCoro::Task<void> UpdateMember::update()
{
    const std::shared_ptr<AddNewStudentController> controller = m_controller;
    AddNewStudentController& c = *controller;
    const QString package = m_selectedPackage;
    const QString purpose = m_selectedPurpose;

    bool complete = true;
    for (const Observable<QString>* text : {&c.name, &c.fatherName, &c.phone, &c.age, &c.weight, &c.chest, &c.belly,
                                            &c.waist, &c.arm, &c.cnic, &c.monthlyFee, &c.admissionFee})
        complete = complete && !text->value().isEmpty();
    complete = complete && !package.isEmpty() && package != MemberFormRules::kSelectPackage;
    complete = complete && !purpose.isEmpty() && purpose != MemberFormRules::kSelectPurpose;
    if (!complete) {
        Commons::showCommonDialog(QStringLiteral("Error, Fill All Data"),
                                  QStringLiteral("Field cannot be empty, please fill all fields"));
        co_return;
    }

    // Written into a copy: a refused edit must not show in the form's record or the list.
    Student s = m_student;
    s.name = c.name;
    s.father_name = c.fatherName;
    s.phone = c.phone;
    s.age = c.age;
    s.weight = c.weight;
    s.arm_size = c.arm;
    s.chest_size = c.chest;
    s.belly_size = c.belly;
    s.waist_size = c.waist;
    s.cnic = c.cnic;
    s.package = package;
    s.purpose = purpose;
    s.fee = c.monthlyFee;
    s.admission_fee = c.admissionFee;
    s.total = c.total;

    for (const QString* number : {&s.age, &s.weight, &s.chest_size, &s.arm_size, &s.belly_size, &s.waist_size, &s.fee,
                                  &s.admission_fee, &s.total}) {
        if (!MemberFormRules::isDigits(*number)) {
            Commons::showCommonDialog(QStringLiteral("Error"), QStringLiteral("Please Input correct numeric data"));
            co_return;
        }
    }

    QPointer<UpdateMember> self(this);
    const std::optional<QString> photo = m_newPhoto;
    Commons::showProgressDialog();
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
