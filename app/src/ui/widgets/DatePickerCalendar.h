#pragma once

#include <QDate>
#include <QWidget>

class MonthDaysModel;
class QLabel;
class QTableView;
class QToolButton;

// The calendar of the date picker: an accent bar with the month shown between arrows for the
// year and month before and after, and the days of that month in weeks from Monday. A screen
// reader reads every day as its full date. By keyboard: the arrows move by a day or a week,
// Page Up/Down by a month (with Shift by a year), Home/End to the month's first and last day,
// Enter or Space choose the day; the month shown follows the day.
class DatePickerCalendar : public QWidget
{
    Q_OBJECT
public:
    explicit DatePickerCalendar(QWidget* parent = nullptr);

    void setDateRange(QDate first, QDate last);
    QDate minimumDate() const;
    QDate maximumDate() const;
    // A date outside the range is moved into it.
    void setSelectedDate(QDate date);
    QDate selectedDate() const { return m_selected; }
    QDate monthShown() const;

    QTableView* daysView() const { return m_days; }
    MonthDaysModel* daysModel() const { return m_model; }

signals:
    void selectionChanged(QDate date);
    // A day chosen for good: Enter, Space or a double click.
    void activated(QDate date);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* arrow(const QString& objectName, const QString& name, const QString& glyph);
    void moveBy(int days, int months, int years);
    void syncView();

    MonthDaysModel* m_model;
    QTableView* m_days;
    QLabel* m_title;
    QDate m_selected;
};
