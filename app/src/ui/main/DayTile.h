#pragma once

#include <QDate>
#include <QFrame>

class QLabel;

// One day of the dashboard's week band: month name, day of the month and weekday name, centred.
// The marked tile (today) is purple with white texts.
class DayTile : public QFrame
{
    Q_OBJECT
public:
    explicit DayTile(QWidget* parent = nullptr);

    void setDate(const QDate& date, bool marked);

    QDate date() const { return m_date; }
    bool isMarked() const { return m_marked; }
    QString monthText() const;
    QString dayText() const;
    QString weekdayText() const;

private:
    QDate m_date;
    bool m_marked = false;
    QLabel* m_month;
    QLabel* m_day;
    QLabel* m_weekday;
};
