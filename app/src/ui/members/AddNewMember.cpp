#include "ui/members/AddNewMember.h"

#include "controllers/AddNewStudentController.h"
#include "controllers/ControllerErrors.h"
#include "controllers/FeeReceipt.h"
#include "controllers/MemberFormRules.h"
#include "core/Commons.h"
#include "core/ControllerRegistry.h"
#include "core/Feedback.h"
#include "records/Student.h"
#include "store/Dbfunctions.h"
#include "ui/widgets/DatePickerDialog.h"
#include "ui/members/ImageFilePicker.h"
#include "ui/widgets/FormKit.h"
#include "ui/widgets/OptionSheet.h"
#include "ui/members/PhotoPicker.h"
#include "ui/widgets/SelectBox.h"
#include "ui/widgets/Textformfield1.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <exception>

AddNewMember::AddNewMember(QWidget* parent)
    : QWidget(parent)
    , m_selectedPackage(MemberFormRules::kSelectPackage)
    , m_selectedPurpose(MemberFormRules::kSelectPurpose)
{
    setObjectName(QStringLiteral("AddNewMember"));
    getsSaveData();
    buildLayout();
}

AddNewMember::~AddNewMember() = default;

void AddNewMember::getsSaveData()
{
    // A fresh controller each time the form starts, so its texts start from their first values.
    ControllerRegistry::remove<AddNewStudentController>();
    m_controller = ControllerRegistry::put(std::make_shared<AddNewStudentController>());

    const std::optional<Settings> settings = Dbfunctions::getSettings();
    m_fixedFee = settings && settings->keepFixedFee == QLatin1String("1");

    const QList<MonthlyFee> schedules = Dbfunctions::getAllMonthlyFee();
    const bool complete = !schedules.isEmpty() && schedules.first().premium_monthly_fee
                          && schedules.first().admission_fee && schedules.first().standard_monthly_fee;
    if (!complete) {
        Commons::showCommonDialog(QStringLiteral("Fee schedule missing"),
                                  QStringLiteral("Set the gym's fees under Fee > Update Fee."));
        return;
    }
    const MonthlyFee& fee = schedules.first();
    m_premiumFee = *fee.premium_monthly_fee;
    m_admissionFee = *fee.admission_fee;
    m_standardFee = *fee.standard_monthly_fee;
    m_controller->monthlyFee.set(m_standardFee);

    const auto admission = MemberFormRules::wholeNumber(m_admissionFee);
    const auto standard = MemberFormRules::wholeNumber(m_standardFee);
    if (!admission || !standard) {
        Commons::showCommonDialog(QStringLiteral("Fee schedule missing"),
                                  QStringLiteral("Set the gym's fees under Fee > Update Fee."));
        return;
    }
    m_controller->admissionFee.set(QString::number(*admission));
    for (Observable<QString>* size : {&m_controller->belly, &m_controller->waist, &m_controller->arm, &m_controller->chest})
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
    scroll->setStyleSheet(QStringLiteral("QScrollArea, #addNewMemberPage { background: transparent; }"));
    outer->addWidget(scroll);

    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("addNewMemberPage"));
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(16, 16, 16, 16);
    QWidget* card = FormKit::card(page, QStringLiteral("addNewMemberCard"));
    pageLayout->addWidget(card);
    pageLayout->addStretch();
    scroll->setWidget(page);

    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(28, 24, 28, 28);
    column->setSpacing(14);

    m_photoPicker = new PhotoPicker(card);
    connect(m_photoPicker, &PhotoPicker::pickRequested, this, &AddNewMember::pickImage);
    column->addWidget(m_photoPicker, 0, Qt::AlignHCenter);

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
    left->addWidget(FormKit::heading(card, QStringLiteral("Membership Package")));
    m_packageBox = new SelectBox(QStringLiteral("Membership Package"), QIcon(), card);
    m_packageBox->setObjectName(QStringLiteral("packageBox"));
    left->addWidget(m_packageBox);
    left->addStretch();

    right->addWidget(FormKit::heading(card, QStringLiteral("Purpose of training")));
    m_purposeBox = new SelectBox(QStringLiteral("Purpose of training"), QIcon(), card);
    m_purposeBox->setObjectName(QStringLiteral("purposeBox"));
    right->addWidget(m_purposeBox);
    right->addWidget(FormKit::heading(card, QStringLiteral("Admission Date")));
    m_dateBox = new SelectBox(QStringLiteral("Admission Date"), QIcon(QStringLiteral(":/lib/assets/icons/datepickerIcon.svg")), card);
    m_dateBox->setObjectName(QStringLiteral("dateBox"));
    right->addWidget(m_dateBox);
    right->addWidget(FormKit::heading(card, QStringLiteral("Admision Fee")));
    right->addWidget(FormKit::field(card, QStringLiteral("Admission Fee"), c.admissionFee, false, total));
    right->addWidget(FormKit::heading(card, QStringLiteral("Monthly Fee")));
    m_monthlyFeeField = FormKit::field(card, QStringLiteral("Monthly Fee"), c.monthlyFee, m_fixedFee, total);
    right->addWidget(m_monthlyFeeField);
    right->addWidget(FormKit::field(card, QStringLiteral("Total Fee"), c.total, true));
    right->addWidget(FormKit::field(card, QStringLiteral("Pending Fee"), c.pendingFee));
    right->addStretch();

    column->addSpacing(12);
    QWidget* saveButton = FormKit::primaryButton(card, QStringLiteral("Save"), QStringLiteral("saveButton"));
    column->addWidget(saveButton, 0, Qt::AlignHCenter);

    m_selectedPackage.subscribe(m_packageBox, [this](const QString& text) { m_packageBox->setText(text); });
    m_selectedPurpose.subscribe(m_purposeBox, [this](const QString& text) { m_purposeBox->setText(text); });
    m_shownDate.subscribe(m_dateBox, [this](const QString& text) { m_dateBox->setText(text); });
    connect(m_packageBox, &QAbstractButton::clicked, this, [this] { openPackageBottomSheet(); });
    connect(m_purposeBox, &QAbstractButton::clicked, this, [this] { openPurposeBottomSheet(); });
    connect(m_dateBox, &QAbstractButton::clicked, this, [this] { pickDate(); });
    connect(static_cast<QPushButton*>(saveButton), &QPushButton::clicked, this, [this] { save(); });
}

void AddNewMember::manageTotal()
{
    m_controller->total.set(MemberFormRules::total(m_controller->monthlyFee, m_controller->admissionFee));
}

void AddNewMember::setPhoto(std::optional<QString> path)
{
    m_photo = std::move(path);
    if (m_photoPicker)
        m_photoPicker->showFile(m_photo.value_or(QString()));
}

QCoro::Task<void> AddNewMember::pickImage()
{
    QPointer<AddNewMember> self(this);
    const std::optional<QString> path = co_await ImageFilePicker::pick(this);
    if (self && path)
        self->setPhoto(path);
}

QCoro::Task<void> AddNewMember::pickDate()
{
    QPointer<AddNewMember> self(this);
    const std::optional<QDate> date
        = co_await DatePickerDialog::pick(this, QDate::currentDate(), QDate(2000, 1, 1), QDate(2100, 1, 1));
    if (self && date)
        self->setPickedDate(*date);
}

void AddNewMember::setPickedDate(const QDate& date)
{
    // Built as day-month-year and converted, as every date picker of the program does.
    const QString text = Commons::convertDateFormat(QStringLiteral("%1-%2-%3")
                                                        .arg(date.day(), 2, 10, QLatin1Char('0'))
                                                        .arg(date.month(), 2, 10, QLatin1Char('0'))
                                                        .arg(date.year(), 4, 10, QLatin1Char('0')));
    m_shownDate.set(text);
    m_controller->admissionDate.set(text);
}

QCoro::Task<void> AddNewMember::openPackageBottomSheet()
{
    QPointer<AddNewMember> self(this);
    // Named, not braced inside the await: GCC 12 cannot keep an initializer list across a suspension.
    QList<OptionSheet::Option> rows{{MemberFormRules::kStandardPackage, QStringLiteral("Rs ") + m_standardFee},
                                    {MemberFormRules::kSpecialPackage, QStringLiteral("Rs ") + m_premiumFee}};
    const int index = co_await OptionSheet::choose(this, QStringLiteral("Select Package"), std::move(rows));
    if (self && index >= 0)
        self->choosePackage(index);
}

void AddNewMember::choosePackage(int index)
{
    m_selectedPackage.set(MemberFormRules::packages().at(index));
    // The package sets the monthly fee even while the fee is kept fixed against typing.
    m_controller->monthlyFee.set(index == 0 ? m_standardFee : m_premiumFee);
    manageTotal();
}

QCoro::Task<void> AddNewMember::openPurposeBottomSheet()
{
    QPointer<AddNewMember> self(this);
    QList<OptionSheet::Option> rows;
    for (const QString& purpose : MemberFormRules::purposes())
        rows.append({purpose, QString()});
    const int index = co_await OptionSheet::choose(this, QStringLiteral("Purpose of Training"), rows);
    if (self && index >= 0)
        self->choosePurpose(index);
}

void AddNewMember::choosePurpose(int index)
{
    m_selectedPurpose.set(MemberFormRules::purposes().at(index));
}

QCoro::Task<void> AddNewMember::save()
{
    // The controller stays alive for the whole request even if the form goes away meanwhile.
    const std::shared_ptr<AddNewStudentController> controller = m_controller;
    AddNewStudentController& c = *controller;
    const QString package = m_selectedPackage;
    const QString purpose = m_selectedPurpose;

    bool complete = true;
    for (const Observable<QString>* text : {&c.name, &c.fatherName, &c.phone, &c.age, &c.weight, &c.chest, &c.belly,
                                            &c.waist, &c.arm, &c.cnic, &c.monthlyFee, &c.admissionFee, &c.admissionDate})
        complete = complete && !text->value().isEmpty();
    complete = complete && !package.isEmpty() && package != MemberFormRules::kSelectPackage;
    complete = complete && !purpose.isEmpty() && purpose != MemberFormRules::kSelectPurpose;
    complete = complete && m_photo.has_value();
    if (!complete) {
        Commons::showCommonDialog(QStringLiteral("Error, Fill All Data"),
                                  QStringLiteral("Field cannot be empty, please fill all fields"));
        co_return;
    }

    Student member;
    member.name = c.name;
    member.father_name = c.fatherName;
    member.phone = c.phone;
    member.age = c.age;
    member.weight = c.weight;
    member.arm_size = c.arm;
    member.chest_size = c.chest;
    member.belly_size = c.belly;
    member.waist_size = c.waist;
    member.cnic = c.cnic;
    member.package = package;
    member.purpose = purpose;
    member.fee = c.monthlyFee;
    member.admission_fee = c.admissionFee;
    member.total = c.total;
    member.due_fee = c.pendingFee;
    member.joining_date = c.admissionDate;

    for (const QString* number : {&member.age, &member.weight, &member.chest_size, &member.arm_size, &member.belly_size,
                                  &member.waist_size, &member.fee, &member.admission_fee, &member.total, &member.due_fee}) {
        if (!MemberFormRules::isDigits(*number)) {
            Commons::showCommonDialog(QStringLiteral("Error"), QStringLiteral("Please Input correct numeric data"));
            co_return;
        }
    }

    QPointer<AddNewMember> self(this);
    Commons::showProgressDialog();
    QString result;
    try {
        result = co_await controller->addStudentData(member, m_photo);
    } catch (const std::exception&) {
        // The controller has closed the progress indicator and told the operator; the form keeps
        // every input and the photo.
        co_return;
    }
    if (result != QLatin1String("User Created Successfully") || !self)
        co_return;

    setPhoto(std::nullopt);
    for (Observable<QString>* text : {&c.name, &c.fatherName, &c.phone, &c.age, &c.weight, &c.cnic})
        text->set(QString());
    for (Observable<QString>* size : {&c.arm, &c.chest, &c.belly, &c.waist})
        size->set(QStringLiteral("0"));
    c.pendingFee.set(QStringLiteral("0"));
    co_await showAdmissionSlip(AddNewStudentController::newMemberId());
}

QCoro::Task<void> AddNewMember::showAdmissionSlip(QString memberId)
{
    QPointer<AddNewMember> self(this);
    std::optional<AddNewStudentController::AdmissionReceipt> receipt;
    try {
        receipt = co_await AddNewStudentController::readAdmissionReceipt(memberId);
    } catch (const std::exception& error) {
        ControllerErrors::log(QStringLiteral("Error: ") + QString::fromUtf8(error.what()));
        co_return;
    }
    // No receipt over another screen once the form is gone, nor without a fee record.
    if (!self || !receipt)
        co_return;
    const StudentFee& r = receipt->record;
    if (!r.name || !r.father_name || !r.amount || !r.month || !r.year || !r.recieve_date) {
        ControllerErrors::log(QStringLiteral("Error: the fee record lacks a value the receipt needs"));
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
