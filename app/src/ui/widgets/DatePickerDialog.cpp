#include "ui/widgets/DatePickerDialog.h"

#include "ui/shell/OverlayDialog.h"
#include "ui/shell/Theme.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QToolButton>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QCoro/QCoroSignal>

OverlayDialog* DatePickerDialog::build(QWidget* host, QDate selected, QDate first, QDate last)
{
    auto* dialog = new OverlayDialog(host->window(), QStringLiteral("datePicker"));
    dialog->setCardWidth(380);
    dialog->card()->setAccessibleName(QStringLiteral("Pick a date"));
    auto* calendar = new QCalendarWidget(dialog->card());
    calendar->setObjectName(QStringLiteral("datePickerCalendar"));
    calendar->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    calendar->setDateRange(first, last);
    calendar->setSelectedDate(selected);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setGridVisible(false);
    // Weeks from Monday, as the dashboard's week band; the month bar and the chosen day in the accent.
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setStyleSheet(QStringLiteral(
        "#qt_calendar_navigationbar { background: #B248B2; }"
        "#qt_calendar_navigationbar QToolButton { color: white; background: transparent; }"
        "QCalendarWidget QAbstractItemView { selection-background-color: #B248B2; selection-color: white; }"));
    const std::pair<const char*, const char*> arrows[] = {{"qt_calendar_prevmonth", "Previous month"},
                                                          {"qt_calendar_nextmonth", "Next month"}};
    for (const auto& [object, name] : arrows)
        if (auto* arrow = calendar->findChild<QToolButton*>(QLatin1String(object))) {
            arrow->setAccessibleName(QLatin1String(name));
            arrow->setToolTip(QLatin1String(name));
        }
    if (auto* days = calendar->findChild<QAbstractItemView*>(QStringLiteral("qt_calendar_calendarview")))
        dialog->setDefaultFocus(days);
    dialog->content()->addWidget(calendar);
    dialog->content()->addSpacing(12);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), dialog->card());
    cancel->setObjectName(QStringLiteral("datePickerCancel"));
    cancel->setFixedSize(110, 40);
    cancel->setStyleSheet(QStringLiteral("QPushButton { background: white; color: #B248B2; border: 1px solid #B248B2;"
                                         " border-radius: 8px; }"));
    auto* ok = new QPushButton(QStringLiteral("OK"), dialog->card());
    ok->setObjectName(QStringLiteral("datePickerOk"));
    ok->setFixedSize(110, 40);
    Theme::makePrimary(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    dialog->content()->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->done(0); });
    QObject::connect(ok, &QPushButton::clicked, dialog, [dialog] { dialog->done(1); });
    QObject::connect(calendar, &QCalendarWidget::activated, dialog, [dialog] { dialog->done(1); });
    return dialog;
}

QCoro::Task<std::optional<QDate>> DatePickerDialog::pick(QWidget* host, QDate selected, QDate first, QDate last)
{
    QPointer<OverlayDialog> dialog = build(host, selected, first, last);
    QPointer<QCalendarWidget> calendar = dialog->findChild<QCalendarWidget*>(QStringLiteral("datePickerCalendar"));
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &OverlayDialog::finished);
    // The dialog is only deleted later, so the calendar can still be read here.
    if (result != 1 || !calendar)
        co_return std::nullopt;
    co_return calendar->selectedDate();
}
