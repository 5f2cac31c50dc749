/*
 * A select box that opens a date picker when clicked, limited to the first and last dates it was
 * given and starting at today. A chosen date is written as the box's text in the converted format,
 * and picked reports both the date and that text. choose can also be called directly to set a date
 * without the dialog.
 */
#include "ui/widgets/DateField.h"

#include "core/Commons.h"
#include "ui/widgets/DatePickerDialog.h"

#include <QPointer>

DateField::DateField(const QString& name, QWidget* parent, const QIcon& icon, QDate first, QDate last)
    : SelectBox(name, icon, parent)
    , m_first(first)
    , m_last(last)
{
    // The returned task is not awaited; the coroutine runs on its own until the dialog closes.
    connect(this, &QAbstractButton::clicked, this, [this] { pick(); });
}

QIcon DateField::calendarIcon()
{
    return QIcon(QStringLiteral(":/lib/assets/icons/datepickerIcon.svg"));
}

// Day 5 and month 3 give "05-03-" followed by the year padded to four digits, and the result then
// goes through the conversion.
QString DateField::textOf(const QDate& date)
{
    // Built as day-month-year and converted, as every picked date of the desk is.
    return Commons::convertDateFormat(QStringLiteral("%1-%2-%3")
                                          .arg(date.day(), 2, 10, QLatin1Char('0'))
                                          .arg(date.month(), 2, 10, QLatin1Char('0'))
                                          .arg(date.year(), 4, 10, QLatin1Char('0')));
}

void DateField::choose(const QDate& date)
{
    const QString text = textOf(date);
    setText(text);
    emit picked(date, text);
}

QCoro::Task<void> DateField::pick()
{
    // The dialog is awaited, and the field may be destroyed meanwhile; the guard then drops the
    // result.
    QPointer<DateField> self(this);
    const std::optional<QDate> date = co_await DatePickerDialog::pick(this, QDate::currentDate(), m_first, m_last);
    // An empty result leaves the text unchanged and emits nothing.
    if (self && date)
        self->choose(*date);
}
