/*
 * Puts a DatePickerCalendar with Cancel and OK buttons into an OverlayDialog on the host's window,
 * and turns the dialog's outcome into an awaitable date. build wires Cancel to result 0, and wires
 * OK or the calendar's activated signal to result 1. pick opens the dialog, waits for finished,
 * and reads the calendar's date only when the result is 1.
 */
#include "ui/widgets/DatePickerDialog.h"

#include "ui/shell/OverlayDialog.h"
#include "ui/shell/Theme.h"
#include "ui/widgets/DatePickerCalendar.h"

#include <QCoro/QCoroSignal>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

OverlayDialog* DatePickerDialog::build(QWidget* host, QDate selected, QDate first, QDate last)
{
    auto* dialog = new OverlayDialog(host->window(), QStringLiteral("datePicker"));
    dialog->setCardWidth(380);
    dialog->card()->setAccessibleName(QStringLiteral("Pick a date"));
    auto* calendar = new DatePickerCalendar(dialog->card());
    calendar->setObjectName(QStringLiteral("datePickerCalendar"));
    // The range is set before the date, so setSelectedDate clamps the date into this range rather
    // than the model's earlier one.
    calendar->setDateRange(first, last);
    calendar->setSelectedDate(selected);
    // The dialog opens on the days, so the arrow keys move the date at once.
    dialog->setDefaultFocus(calendar->daysView());
    dialog->content()->addWidget(calendar);
    dialog->content()->addSpacing(12);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), dialog->card());
    cancel->setObjectName(QStringLiteral("datePickerCancel"));
    cancel->setFixedSize(110, 40);
    Theme::mark(cancel, "role", QStringLiteral("outline"));
    auto* ok = new QPushButton(QStringLiteral("OK"), dialog->card());
    ok->setObjectName(QStringLiteral("datePickerOk"));
    ok->setFixedSize(110, 40);
    Theme::makePrimary(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    dialog->content()->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->done(0); });
    QObject::connect(ok, &QPushButton::clicked, dialog, [dialog] { dialog->done(1); });
    // Enter, Space or a double click on a day accepts the dialog just as OK does.
    QObject::connect(calendar, &DatePickerCalendar::activated, dialog, [dialog] { dialog->done(1); });
    return dialog;
}

QCoro::Task<std::optional<QDate>> DatePickerDialog::pick(QWidget* host, QDate selected, QDate first, QDate last)
{
    // These QPointers become null if the dialog or calendar is destroyed while the coroutine
    // waits.
    QPointer<OverlayDialog> dialog = build(host, selected, first, last);
    QPointer<DatePickerCalendar> calendar
        = dialog->findChild<DatePickerCalendar*>(QStringLiteral("datePickerCalendar"));
    dialog->open();
    // This suspends until finished fires; the value is the code passed to done, 1 for OK or an
    // activated day and 0 for Cancel.
    const int result = co_await qCoro(dialog.data(), &OverlayDialog::finished);
    // The dialog is only deleted later, so the calendar can still be read here.
    if (result != 1 || !calendar)
        co_return std::nullopt;
    co_return calendar->selectedDate();
}
