#pragma once

#include "ui/widgets/SelectBox.h"

#include <QCoro/QCoroTask>
#include <QDate>

// The date box of a form: tapped, it opens the date picker on today; a picked date shows in the
// box as the desk writes dates ("05 Mar, 2025") and is said by `picked`.
class DateField : public SelectBox
{
    Q_OBJECT
public:
    // The calendar icon unless told; dates from `first` to `last` can be picked.
    explicit DateField(const QString& name, QWidget* parent = nullptr, const QIcon& icon = calendarIcon(),
                       QDate first = QDate(2000, 1, 1), QDate last = QDate(2100, 1, 1));

    // Takes `date` as if it had been picked.
    void choose(const QDate& date);
    // `date` as the desk shows and sends a picked date.
    static QString textOf(const QDate& date);
    static QIcon calendarIcon();

signals:
    void picked(const QDate& date, const QString& text);

private:
    QCoro::Task<void> pick();

    QDate m_first;
    QDate m_last;
};
