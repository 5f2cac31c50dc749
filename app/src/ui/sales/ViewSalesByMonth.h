#pragma once

#include "records/SaleRecord.h"
#include "service/LatestRequest.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

#include <memory>
#include <optional>

class MonthYearPicker;
class ProductSaleController;
class QLabel;
class RecordTable;

// The product sales of a chosen month and year, with the month's total sales and profit, a row
// menu to delete a sale or see its slip again. Fetches nothing until "Show" is pressed.
class ViewSalesByMonth : public QWidget
{
    Q_OBJECT
public:
    explicit ViewSalesByMonth(QWidget* parent = nullptr);
    ~ViewSalesByMonth() override;

    // "Show": asks for month and year first, then lists the month's sales.
    QCoro::Task<void> showSales();
    QCoro::Task<void> showDeleteDialog(QString id);
    // The sale's confirmation again, from which its slip can be printed.
    QCoro::Task<void> showSlipDialog(QString id);
    // The row menu of `row` at `globalPos` (Delete, View Slip).
    void openRowMenu(int row, const QPoint& globalPos);

    MonthYearPicker* picker() const { return m_picker; }
    RecordTable* table() const { return m_table; }
    const QList<SaleRecord>& sales() const { return m_sales; }
    QString totalSalesText() const;
    QString totalProfitText() const;
    bool isLoading() const;

    // "Total Sales : Rs ..." (the bills) and "Total Profit : Rs ..." for `sales`, or none when a
    // bill or profit is not a whole number or the sum leaves the range (the lines then keep what
    // they showed).
    struct Totals
    {
        QString sales;
        QString profit;
    };
    static std::optional<Totals> totalLines(const QList<SaleRecord>& sales);

signals:
    // Each finished "Show" (for tests that wait for the table).
    void salesLoaded();

private:
    void showRows();
    void computeTotals();

    std::shared_ptr<ProductSaleController> m_controller;
    LatestRequest m_monthRead;
    QList<SaleRecord> m_sales;
    MonthYearPicker* m_picker;
    RecordTable* m_table;
    QLabel* m_totalSales;
    QLabel* m_totalProfit;
};
