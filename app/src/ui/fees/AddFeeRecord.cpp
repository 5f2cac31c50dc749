/*
 * Builds the fee entry screen and runs its "Submit Fee" sequence. The constructor takes three
 * shared controllers from ControllerRegistry, lays out a two-page stack (a spinner, then a
 * scrolled form), resets the entry controller and starts the member load, which switches to the
 * form and hands the members to MemberSearch. Picking a member fills the controller's observables,
 * which the form fields are bound to. submit copies those values and the month picker into a
 * FeePayment, checks them in order, sends the payment and then looks up the member's pending dues.
 * Every path through submit ends by emitting submitFinished.
 */
#include "ui/fees/AddFeeRecord.h"

#include "controllers/AddFeeRecordController.h"
#include "controllers/AllStudentsController.h"
#include "controllers/CheckFeeRecordsController.h"
#include "core/AmountText.h"
#include "core/Commons.h"
#include "core/ControllerRegistry.h"
#include "core/Feedback.h"
#include "ui/shell/Theme.h"
#include "ui/widgets/FormKit.h"
#include "ui/widgets/LoadingSpinner.h"
#include "ui/widgets/MemberRoll.h"
#include "ui/widgets/MemberSearch.h"
#include "ui/widgets/MonthYearPicker.h"
#include "ui/widgets/TextBinding.h"
#include "ui/widgets/Textformfield1.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <exception>

namespace {

// Shows the message as an error snackbar. Each failed check in submit calls this, emits
// submitFinished and then ends.
void refuse(const QString& message)
{
    Feedback::instance().showSnackbar(QStringLiteral("Error"), message, Feedback::SnackbarStyle::Error);
}

} // namespace

AddFeeRecord::AddFeeRecord(QWidget* parent)
    : QWidget(parent)
    , m_controller(ControllerRegistry::findOrPut<AddFeeRecordController>())
    , m_students(ControllerRegistry::findOrPut<AllStudentsController>())
    , m_feeRecords(ControllerRegistry::findOrPut<CheckFeeRecordsController>())
{
    setObjectName(QStringLiteral("AddFeeRecord"));
    buildLayout();
    m_controller->clearMember();
    m_controller->setAdminName();
    m_controller->getsSaveData();
    // QCoro tasks start eagerly, so the member load runs up to its first await here. The rest of
    // it runs when the members arrive, and the returned task is dropped.
    getAlltudentsFunc();
}

AddFeeRecord::~AddFeeRecord() = default;

void AddFeeRecord::buildLayout()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_pages = new QStackedWidget(this);
    outer->addWidget(m_pages);

    // Page 0 is the spinner shown while members load. Page 1, added below, is the scrollable form,
    // and getAlltudentsFunc switches to index 1.
    m_pages->addWidget(
        LoadingSpinner::page(m_pages, QStringLiteral("feeEntryLoading"), QStringLiteral("Loading members")));

    auto* scroll = new QScrollArea(m_pages);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    Theme::mark(scroll, "role", QStringLiteral("clearScroll"));
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("feeEntryPage"));
    Theme::mark(page, "role", QStringLiteral("clearPage"));
    scroll->setWidget(page);
    m_pages->addWidget(scroll);

    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 16, 24, 24);
    column->setSpacing(0);

    AddFeeRecordController& c = *m_controller;
    m_search = new MemberSearch(QStringLiteral("Search member by name..."), QStringLiteral("Submit Fee"), page);
    m_search->setCardWidthDivisor(3.0);
    // Typing in the search field writes into the controller's searchText observable.
    TextBinding::bind(m_search->searchField(), c.searchText);
    connect(m_search, &MemberSearch::memberChosen, this, &AddFeeRecord::chooseMember);
    column->addWidget(m_search);

    m_gap = new QWidget(page);
    // This is only the starting height; resizeEvent replaces it once the window has a size.
    m_gap->setFixedHeight(80);
    column->addWidget(m_gap);

    QWidget* card = FormKit::card(page, QStringLiteral("feeEntryCard"));
    column->addWidget(card);
    column->addStretch();
    auto* grid = new QGridLayout(card);
    grid->setContentsMargins(28, 24, 28, 28);
    grid->setHorizontalSpacing(32);
    grid->setVerticalSpacing(14);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    // Each form field shows one of the controller's observables. Only Remaining is editable; the
    // others are read-only and filled by the controller, for example by setValueToFeeForm when a
    // member is picked.
    const auto field = [card](const QString& label, Observable<QString>& text, bool readOnly) {
        return FormKit::field(card, label, text, readOnly);
    };
    grid->addWidget(field(QStringLiteral("Member ID"), c.memberId, true), 0, 0);
    grid->addWidget(field(QStringLiteral("Fee"), c.fee, true), 0, 1);
    grid->addWidget(field(QStringLiteral("Member Name"), c.memberName, true), 1, 0);
    grid->addWidget(field(QStringLiteral("Remaining"), c.remaining, false), 1, 1);
    grid->addWidget(field(QStringLiteral("Member FatherName"), c.memberFatherName, true), 2, 0);
    grid->addWidget(field(QStringLiteral("Receiving Date"), c.receivingDate, true), 2, 1);
    m_picker = new MonthYearPicker(card);
    grid->addWidget(m_picker, 3, 0, Qt::AlignBottom);
    grid->addWidget(field(QStringLiteral("Received by"), c.receivedBy, true), 3, 1, Qt::AlignBottom);
    // The cast to QPushButton lets the button's clicked signal be connected below.
    auto* submitButton = static_cast<QPushButton*>(
        FormKit::primaryButton(card, QStringLiteral("Submit Fee"), QStringLiteral("submitFeeButton")));
    grid->addWidget(submitButton, 4, 0, 1, 2, Qt::AlignHCenter);
    grid->setRowMinimumHeight(4, 56);
    // The task submit returns is dropped. The sequence runs on its own and reports its end only
    // through submitFinished.
    connect(submitButton, &QPushButton::clicked, this, [this] { submit(); });

    // The spinner stays up until getAlltudentsFunc has the members.
    m_pages->setCurrentIndex(0);
}

void AddFeeRecord::resizeEvent(QResizeEvent* event)
{
    // The base handling runs first, then the gap is recomputed. A window 640 pixels high gives 640
    // / 8 = 80. Any window under 128 pixels high gets the floor of 16.
    QWidget::resizeEvent(event);
    // The form stands an eighth of the window's height below the search.
    m_gap->setFixedHeight(qMax(16, window()->height() / 8));
}

QCoro::Task<void> AddFeeRecord::getAlltudentsFunc()
{
    // The QPointer notices if the widget is destroyed while the read is awaited. After resuming,
    // nothing is touched unless self is still set.
    QPointer<AddFeeRecord> self(this);
    // Without the members (the operator was told), the form shows with nobody to pick.
    MemberRoll::Read read = co_await MemberRoll::read(m_students);
    if (!self)
        co_return;
    // The members are copied here before being moved into the search widget, so m_allStudents
    // keeps its own list.
    m_allStudents = read.members;
    m_search->setMembers(std::move(read.members));
    m_loading = false;
    m_pages->setCurrentIndex(1);
    m_search->searchField()->setFocus(Qt::OtherFocusReason);
    emit membersLoaded();
}

void AddFeeRecord::chooseMember(const Student& member)
{
    // setValueToFeeForm fills the bound observables, so the read-only fields show the member. The
    // photo path is kept here because the payment copies it.
    m_controller->setValueToFeeForm(member);
    m_photoPath = member.image_url;
    // The one field left to type into, so the keyboard goes on from the picked member.
    if (QLineEdit* remaining = findChild<QLineEdit*>(QStringLiteral("field_Remaining")))
        remaining->setFocus(Qt::OtherFocusReason);
}

QCoro::Task<void> AddFeeRecord::submit()
{
    // The local shared_ptr copies keep both controllers alive across the awaits even if the widget
    // goes away. self is checked before any signal is emitted after an await.
    QPointer<AddFeeRecord> self(this);
    const std::shared_ptr<AddFeeRecordController> controller = m_controller;
    const std::shared_ptr<CheckFeeRecordsController> feeRecords = m_feeRecords;
    const AddFeeRecordController& c = *controller;
    // A copy: the form is cleared while the request and the dialogs are under way.
    FeePayment payment;
    payment.memberId = c.memberId;
    payment.name = c.memberName;
    payment.fatherName = c.memberFatherName;
    payment.amount = c.fee;
    payment.pending = c.remaining;
    payment.month = m_picker->month();
    payment.year = m_picker->year();
    payment.date = c.receivingDate;
    payment.receivedBy = c.receivedBy;
    payment.image = m_photoPath;
    // These references point into the local copy, which lives for the whole coroutine frame. They
    // are only shorthand for the checks and the dues look-up.
    const QString& memberId = payment.memberId;
    const QString& fee = payment.amount;
    const QString& remaining = payment.pending;
    const QString& date = payment.date;
    const QString& month = payment.month;
    const QString& year = payment.year;

    // Each copied field except pending and image must be non-empty. The picker must also no longer
    // show its placeholder month or year.
    bool complete = true;
    for (const QString* text : {&payment.memberId, &payment.name, &payment.fatherName, &payment.amount, &payment.date,
                                &payment.receivedBy, &payment.month, &payment.year})
        complete = complete && !text->isEmpty();
    complete = complete && month != MonthYearPicker::kMonthPlaceholder && year != MonthYearPicker::kYearPlaceholder;
    if (!complete) {
        refuse(QStringLiteral("Fields cannot be empty, please fill all fields."));
        emit submitFinished();
        co_return;
    }
    // The checks run in a fixed order: blanks, Remaining as digits, Fee as digits, then Remaining
    // against Fee. Only the first failure is reported.
    if (!AmountText::isDigits(remaining)) {
        refuse(QStringLiteral("Remaining must be number"));
        emit submitFinished();
        co_return;
    }
    // The fee comes from the gym's schedule; one that is not a whole number cannot be compared.
    if (!AmountText::isDigits(fee)) {
        refuse(QStringLiteral("Fee must be number"));
        emit submitFinished();
        co_return;
    }
    // A positive result means Remaining is larger than Fee. For example, Remaining "1500" with Fee
    // "1000" is refused, while "0" or "1000" passes.
    if (AmountText::compareDigits(remaining, fee) > 0) {
        refuse(QStringLiteral("Remaining can not be greater than fee."));
        emit submitFinished();
        co_return;
    }

    try {
        // If addStudentFee throws, submit ends here, so the dues check never runs for this
        // payment.
        co_await controller->addStudentFee(payment);
    } catch (const std::exception&) {
        // No readable answer: told already; no dues check on a payment of unknown fate.
        if (self)
            emit self->submitFinished();
        co_return;
    }
    try {
        // The dues look-up runs only after the payment call has returned. It uses the member id
        // from the copy.
        const QList<Pending> pendings = co_await feeRecords->getAllPendingofMember(memberId);
        // The one due this payment has just left open is no news.
        const bool onlyThisOne = pendings.size() == 1 && pendings.first().date.value_or(QString()) == date;
        if (!pendings.isEmpty() && !onlyThisOne)
            Commons::showCommonDialog(QStringLiteral("This Member has Pendings"),
                                      QStringLiteral("This member has to pay some pending dues"));
    } catch (const std::exception&) {
        // A failed look-up shows no warning; its cause was shown.
    }
    // This is the same guard as the failure path: the signal is emitted only if the widget still
    // exists.
    if (self)
        emit self->submitFinished();
}
