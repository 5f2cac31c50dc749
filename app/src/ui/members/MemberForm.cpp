/*
 * Builds the member form for both registration and edit. Text fields bind to the controller's
 * observables, while package, purpose and shown admission date live in local observables.
 * Registration adds the date picker and pending fee and puts the package box on the left; edit
 * adds a status label and switch. readFees loads the fixed-fee setting and the first fee schedule,
 * which the package sheet and choosePackage use, and fee edits recompute the total. The button
 * only emits submitted; the owner calls checkedMember and saves.
 */
#include "ui/members/MemberForm.h"

#include "controllers/AddNewStudentController.h"
#include "core/Commons.h"
#include "store/Dbfunctions.h"
#include "ui/members/ImageFilePicker.h"
#include "ui/members/PhotoPicker.h"
#include "ui/shell/Theme.h"
#include "ui/widgets/DateField.h"
#include "ui/widgets/FormKit.h"
#include "ui/widgets/OptionSheet.h"
#include "ui/widgets/SelectBox.h"
#include "ui/widgets/Textformfield1.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

MemberForm::MemberForm(Mode mode, std::shared_ptr<AddNewStudentController> controller, QWidget* parent)
    : QWidget(parent)
    , m_mode(mode)
    , m_controller(std::move(controller))
    , m_selectedPackage(MemberFormRules::kSelectPackage)
    , m_selectedPurpose(MemberFormRules::kSelectPurpose)
{
    setObjectName(QStringLiteral("memberForm"));
    buildLayout();
}

MemberForm::~MemberForm() = default;

bool MemberForm::readFees()
{
    const std::optional<Settings> settings = Dbfunctions::getSettings();
    // Fixed fee is on only when a settings record exists with "1". The monthly fee field then
    // becomes read-only.
    m_fixedFee = settings && settings->keepFixedFee == QLatin1String("1");
    m_monthlyFeeField->setReadOnly(m_fixedFee);

    const QList<MonthlyFee> schedules = Dbfunctions::getAllMonthlyFee();
    // Only the first schedule is used, and it must carry all three fees. An empty list or a first
    // row without, say, the admission fee reports the problem, returns false and leaves the
    // earlier fee strings unchanged.
    const bool complete = !schedules.isEmpty() && schedules.first().premium_monthly_fee
        && schedules.first().admission_fee && schedules.first().standard_monthly_fee;
    if (!complete) {
        reportMissingSchedule();
        return false;
    }
    const MonthlyFee& fee = schedules.first();
    m_premiumFee = *fee.premium_monthly_fee;
    m_admissionFee = *fee.admission_fee;
    m_standardFee = *fee.standard_monthly_fee;
    return true;
}

// Owners also call this when a fee from the schedule turns out unusable, so both cases show the
// same dialog.
void MemberForm::reportMissingSchedule()
{
    Commons::showCommonDialog(QStringLiteral("Fee schedule missing"),
                              QStringLiteral("Set the gym's fees under Fee > Update Fee."));
}

// Adds a heading and a SelectBox with the same title to the column. The box gets the given icon
// and object name.
SelectBox* MemberForm::addBox(QWidget* card, QBoxLayout* column, const QString& title, const QString& objectName,
                              const QIcon& icon)
{
    column->addWidget(FormKit::heading(card, title));
    auto* box = new SelectBox(title, icon, card);
    box->setObjectName(objectName);
    column->addWidget(box);
    return box;
}

void MemberForm::buildLayout()
{
    const bool registration = m_mode == Mode::Registration;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QWidget* card
        = FormKit::card(this, registration ? QStringLiteral("addNewMemberCard") : QStringLiteral("updateMemberCard"));
    outer->addWidget(card);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(28, 24, 28, 28);
    column->setSpacing(14);

    m_photoPicker = new PhotoPicker(card);
    // The picker only asks for a photo; pickImage opens the dialog and stores the chosen path
    // through setPhoto.
    connect(m_photoPicker, &PhotoPicker::pickRequested, this, &MemberForm::pickImage);
    column->addWidget(m_photoPicker, 0, Qt::AlignHCenter);

    if (!registration) {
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
        Theme::mark(m_statusSwitch, "role", QStringLiteral("switch"));
        statusRow->addWidget(m_statusSwitch);
        statusRow->addStretch();
        column->addLayout(statusRow);
        // showStatus blocks the switch's signals, so only the operator's flips reach
        // activeToggled.
        connect(m_statusSwitch, &QCheckBox::toggled, this, &MemberForm::activeToggled);
    }

    AddNewStudentController& c = *m_controller;
    // This is passed to both fee fields as their change callback, so each fee edit recomputes the
    // total.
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
    // The registration has room for the package on the left, beside purpose and date.
    m_packageBox
        = addBox(card, registration ? left : right, QStringLiteral("Membership Package"), QStringLiteral("packageBox"));
    left->addStretch();

    m_purposeBox = addBox(card, right, QStringLiteral("Purpose of training"), QStringLiteral("purposeBox"));
    if (registration) {
        right->addWidget(FormKit::heading(card, QStringLiteral("Admission Date")));
        m_dateBox = new DateField(QStringLiteral("Admission Date"), card);
        m_dateBox->setObjectName(QStringLiteral("dateBox"));
        right->addWidget(m_dateBox);
    }
    right->addWidget(FormKit::heading(card, QStringLiteral("Admision Fee")));
    right->addWidget(FormKit::field(card, QStringLiteral("Admission Fee"), c.admissionFee, false, total));
    right->addWidget(FormKit::heading(card, QStringLiteral("Monthly Fee")));
    m_monthlyFeeField = FormKit::field(card, QStringLiteral("Monthly Fee"), c.monthlyFee, false, total);
    right->addWidget(m_monthlyFeeField);
    // In an edit, typing into the total itself recomputes nothing.
    right->addWidget(FormKit::field(card, QStringLiteral("Total Fee"), c.total, registration));
    if (registration)
        right->addWidget(FormKit::field(card, QStringLiteral("Pending Fee"), c.pendingFee));
    right->addStretch();

    column->addSpacing(12);
    QWidget* button = registration
        ? FormKit::primaryButton(card, QStringLiteral("Save"), QStringLiteral("saveButton"))
        : FormKit::primaryButton(card, QStringLiteral("Update"), QStringLiteral("updateButton"));
    column->addWidget(button, 0, Qt::AlignHCenter);

    // Each subscription uses its box as context; the observables only drive the text shown in the
    // boxes.
    m_selectedPackage.subscribe(m_packageBox, [this](const QString& text) { m_packageBox->setText(text); });
    m_selectedPurpose.subscribe(m_purposeBox, [this](const QString& text) { m_purposeBox->setText(text); });
    connect(m_packageBox, &QAbstractButton::clicked, this, [this] { openPackageBottomSheet(); });
    connect(m_purposeBox, &QAbstractButton::clicked, this, [this] { openPurposeBottomSheet(); });
    // Only registration builds m_dateBox. In edit mode the admission date exists only in the
    // observable and the controller.
    if (m_dateBox) {
        m_shownDate.subscribe(m_dateBox, [this](const QString& text) { m_dateBox->setText(text); });
        connect(m_dateBox, &DateField::picked, this,
                [this](const QDate&, const QString& text) { takeAdmissionDate(text); });
    }
    // A click goes straight to submitted; validation happens later, when the owner calls
    // checkedMember.
    connect(static_cast<QPushButton*>(button), &QPushButton::clicked, this, &MemberForm::submitted);
}

void MemberForm::manageTotal()
{
    // Both fee texts are read fresh at each call, so the order in which fees are edited does not
    // matter.
    m_controller->total.set(MemberFormRules::total(m_controller->monthlyFee, m_controller->admissionFee));
}

void MemberForm::setPhoto(std::optional<QString> path)
{
    // Passing none clears the stored photo and shows an empty path in the picker.
    m_photo = std::move(path);
    m_photoPicker->showFile(m_photo.value_or(QString()));
}

void MemberForm::showPhotoUrl(const QString& url)
{
    // This shows a remote picture without setting m_photo, so the check still sees no chosen
    // photo.
    m_photoPicker->showUrl(url);
}

void MemberForm::showStatus(const QString& text, bool active)
{
    // Only edit mode builds the switch; in registration the call does nothing.
    if (!m_statusSwitch)
        return;
    m_statusText->setText(text);
    // The blocker keeps this change from emitting toggled, so loading a member's data is not taken
    // as a flip.
    QSignalBlocker block(m_statusSwitch);
    m_statusSwitch->setChecked(active);
}

void MemberForm::showChoices(const QString& package, const QString& purpose)
{
    m_selectedPurpose.set(purpose);
    m_selectedPackage.set(package);
}

QCoro::Task<void> MemberForm::pickImage()
{
    // The form may close while the dialog is open. self then turns null and the path is dropped.
    QPointer<MemberForm> self(this);
    const std::optional<QString> path = co_await ImageFilePicker::pick(this);
    if (self && path)
        self->setPhoto(path);
}

void MemberForm::setPickedDate(const QDate& date)
{
    // Without a date field, as in edit mode, the text comes from DateField::textOf and is taken
    // directly.
    if (m_dateBox)
        m_dateBox->choose(date);
    else
        takeAdmissionDate(DateField::textOf(date));
}

void MemberForm::takeAdmissionDate(const QString& text)
{
    m_shownDate.set(text);
    m_controller->admissionDate.set(text);
}

QCoro::Task<void> MemberForm::openPackageBottomSheet()
{
    QPointer<MemberForm> self(this);
    // Named, not braced inside the await: GCC 12 cannot keep an initializer list across a suspension.
    QList<OptionSheet::Option> rows{{MemberFormRules::kStandardPackage, QStringLiteral("Rs ") + m_standardFee},
                                    {MemberFormRules::kSpecialPackage, QStringLiteral("Rs ") + m_premiumFee}};
    const int index = co_await OptionSheet::choose(this, QStringLiteral("Select Package"), std::move(rows));
    // A negative index is ignored, as is a choice that arrives after the form is gone.
    if (self && index >= 0)
        self->choosePackage(index);
}

void MemberForm::choosePackage(int index)
{
    // Index 0 is the standard package and any other index takes the premium fee. The index must
    // lie within packages().
    m_selectedPackage.set(MemberFormRules::packages().at(index));
    // The package sets the monthly fee even while the fee is kept fixed against typing.
    m_controller->monthlyFee.set(index == 0 ? m_standardFee : m_premiumFee);
    // The total follows at once, so the monthly fee and the total agree.
    manageTotal();
}

QCoro::Task<void> MemberForm::openPurposeBottomSheet()
{
    QPointer<MemberForm> self(this);
    QList<OptionSheet::Option> rows;
    // Purpose rows carry no price text.
    for (const QString& purpose : MemberFormRules::purposes())
        rows.append({purpose, QString()});
    const int index = co_await OptionSheet::choose(this, QStringLiteral("Purpose of Training"), std::move(rows));
    if (self && index >= 0)
        self->choosePurpose(index);
}

void MemberForm::choosePurpose(int index)
{
    // The index must lie within MemberFormRules::purposes().
    m_selectedPurpose.set(MemberFormRules::purposes().at(index));
}

std::optional<Student> MemberForm::checkedMember(Student base) const
{
    // fill builds the record from the base, the controller texts and both choices. check also
    // receives whether a photo was chosen.
    Student member
        = MemberFormRules::fill(std::move(base), *m_controller, m_selectedPackage, m_selectedPurpose, m_mode);
    // Each failing verdict shows its own dialog and yields none; only Ready returns the member.
    switch (MemberFormRules::check(member, m_photo.has_value(), m_mode)) {
    case MemberFormRules::Verdict::Incomplete:
        Commons::showCommonDialog(QStringLiteral("Error, Fill All Data"),
                                  QStringLiteral("Field cannot be empty, please fill all fields"));
        return std::nullopt;
    case MemberFormRules::Verdict::NotNumeric:
        Commons::showCommonDialog(QStringLiteral("Error"), QStringLiteral("Please Input correct numeric data"));
        return std::nullopt;
    case MemberFormRules::Verdict::Ready: break;
    }
    return member;
}
