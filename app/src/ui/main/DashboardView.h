#pragma once

#include "ui/main/DashboardTexts.h"

#include <QDate>
#include <QList>
#include <QWidget>

#include <functional>

class AdminCard;
class AppsCard;
class QLabel;
class TotalsCard;
class WeekBand;

// What "Overview" shows: the greeting with the admin card, the week, the four totals and the
// apps card, in bands of heights 2 : 2 : 3 : 3.
class DashboardView : public QWidget
{
    Q_OBJECT
public:
    DashboardView(DashboardTexts& texts, std::function<void()> onAttendanceQr, QWidget* parent = nullptr);

    WeekBand* weekBand() const { return m_week; }
    AppsCard* appsCard() const { return m_apps; }
    AdminCard* adminCard() const { return m_adminCard; }
    QList<TotalsCard*> totals() const { return m_totals; }
    QString greetingName() const;
    QString roleText() const;

private:
    WeekBand* m_week;
    AppsCard* m_apps;
    AdminCard* m_adminCard;
    QList<TotalsCard*> m_totals;
    QLabel* m_name;
    QLabel* m_role;
};
