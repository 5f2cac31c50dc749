#pragma once

#include <QCoro/QCoroTask>
#include <QDate>

#include <optional>

class OverlayDialog;
class QWidget;

// A date picker in a modal dialog: the calendar (days read as full dates, weeks from Monday) with
// "Cancel" and "OK".
class DatePickerDialog
{
public:
    // Builds it unopened; the calendar is named "datePickerCalendar", the buttons
    // "datePickerOk" and "datePickerCancel".
    static OverlayDialog* build(QWidget* host, QDate selected, QDate first, QDate last);
    // Completes with the picked date, or none when cancelled or dismissed.
    static QCoro::Task<std::optional<QDate>> pick(QWidget* host, QDate selected, QDate first, QDate last);
};
