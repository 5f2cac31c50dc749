#pragma once

#include "controllers/ProfitLossReport.h"
#include "core/Observable.h"
#include "service/LatestRequest.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>

class ExpensesController;
class IncomeRingChart;
class MonthYearPicker;
class ProfitLossController;
class QLabel;
class QStackedWidget;
class StatCard;

// The monthly statistics: for a chosen month and year the expenses, the collected fees and the
// sales are read one after the other and added up into income, sales, expenses and net profit,
// shown as amounts, as shares of the income and as a ring chart. Nothing is read until "Show".
class ProfitLossScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ProfitLossScreen(QWidget* parent = nullptr);
    ~ProfitLossScreen() override;

    // "Show": checks that a month and a year are chosen, then reads and shows that month.
    QCoro::Task<void> showReport();

    MonthYearPicker* picker() const { return m_picker; }
    const ProfitLossReport& report() const { return m_report; }
    QString headingText() const { return m_headingText; }
    bool isLoading() const { return m_loading.value(); }
    // "Net Income", "Sales", "Expence", "Net Profit".
    StatCard* card(const QString& title) const;
    IncomeRingChart* chart() const { return m_chart; }

signals:
    // Each finished "Show" (for tests and screens that wait for the figures).
    void reportShown();

private:
    void redraw();

    std::shared_ptr<ExpensesController> m_expenses;
    std::shared_ptr<ProfitLossController> m_reads;
    LatestRequest m_monthRead;
    Observable<bool> m_loading{false};
    QString m_headingText;
    ProfitLossReport m_report;

    MonthYearPicker* m_picker = nullptr;
    QLabel* m_heading = nullptr;
    QStackedWidget* m_body = nullptr;
    QList<StatCard*> m_cards;
    IncomeRingChart* m_chart = nullptr;
};
