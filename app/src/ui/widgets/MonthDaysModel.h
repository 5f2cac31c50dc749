#pragma once

#include <QAbstractTableModel>
#include <QDate>

// The days of one month as a calendar shows them: six weeks of seven days from Monday, the
// first week the one holding the 1st. Each cell shows its day number and is read by a screen
// reader as its full date ("Tuesday, 10 March 2026"); days outside the allowed range cannot be
// chosen, days of the neighbouring months are drawn faint.
class MonthDaysModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int kWeeks = 6;
    enum Role { DateRole = Qt::UserRole + 1 };

    explicit MonthDaysModel(QObject* parent = nullptr);

    void setRange(QDate first, QDate last);
    // Shows the month of `date` (year and month only count).
    void setMonthShown(QDate date);
    void setSelectedDate(QDate date);

    QDate firstShown() const { return m_firstShown; }
    QDate monthShown() const { return m_month; }
    QDate first() const { return m_first; }
    QDate last() const { return m_last; }
    QDate dateAt(const QModelIndex& index) const;
    QModelIndex indexOf(QDate date) const;
    bool inRange(QDate date) const;

    // "Tuesday, 10 March 2026": how a day is read out.
    static QString spokenDate(QDate date);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QDate m_month;      // the 1st of the month shown
    QDate m_firstShown; // the Monday the grid starts on
    QDate m_first;
    QDate m_last;
    QDate m_selected;
};
