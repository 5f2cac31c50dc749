#pragma once

#include "core/Observable.h"
#include "records/Expence.h"
#include "service/LatestRequest.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>

class ExpenceTableModel;
class ExpensesController;
class MonthYearPicker;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableView;

// The expenses of a chosen month and year with their total; a row's menu deletes one. Nothing is
// fetched until "Show" is pressed.
class ViewExpences : public QWidget
{
    Q_OBJECT
public:
    explicit ViewExpences(QWidget* parent = nullptr);
    ~ViewExpences() override;

    // "Show": checks that a month and a year are chosen, then fetches and shows that month.
    QCoro::Task<void> getRecords();
    // Asks, then deletes the expense with this id; the row goes once the service deleted it.
    QCoro::Task<void> showDeleteDialog(Expence expence);
    // The menu of `row` ("Delete") at `globalPos`.
    void openRowMenu(int row, const QPoint& globalPos);

    MonthYearPicker* picker() const { return m_picker; }
    ExpenceTableModel* model() const { return m_model; }
    QTableView* table() const { return m_table; }
    QString totalLine() const { return m_totalLine; }
    bool isLoading() const { return m_loading.value(); }

signals:
    // Each finished "Show" (for tests and screens that wait for the list).
    void recordsLoaded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    LatestRequest m_monthRead; // the latest "Show"; older answers are dropped
    void redraw();

    std::shared_ptr<ExpensesController> m_controller;
    Observable<bool> m_loading{false};
    QString m_totalLine;
    MonthYearPicker* m_picker = nullptr;
    ExpenceTableModel* m_model = nullptr;
    QTableView* m_table = nullptr;
    QStackedWidget* m_placeholder = nullptr;
    QLabel* m_total = nullptr;
};
