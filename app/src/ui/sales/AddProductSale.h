#pragma once

#include "core/Observable.h"
#include "records/Inventory.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QList>
#include <QWidget>

#include <memory>

class InventoryController;
class ProductSaleController;
class QFrame;
class QLineEdit;
class QListView;
class QStackedWidget;
class DateField;
class StockSearchModel;

// Sell a stock item: search it by name, pick it, set the price and quantity (bill and profit
// follow), the date, and record the sale. The stock list is read again after every attempt, so
// the next search shows what the service now holds.
class AddProductSale : public QWidget
{
    Q_OBJECT
public:
    explicit AddProductSale(QWidget* parent = nullptr);
    ~AddProductSale() override;

    // The loading steps: the stock list, the admin and today's date, the month and year.
    QCoro::Task<void> load();
    // Every change of the search text.
    void search(const QString& text);
    // "Add" on a result row.
    void pickItem(const Inventory& item);
    void setPickedDate(const QDate& date);
    // "Add Product Sale": the checks in order, then the sale and the reload.
    QCoro::Task<void> addSale();

    bool isLoading() const { return m_loading; }
    QString saleMonth() const { return m_saleMonth; }
    QString saleYear() const { return m_saleYear; }
    QString pickedId() const { return m_pickedId; }
    qint64 stock() const { return m_stock; }
    const QList<Inventory>& allItems() const { return m_allItems; }
    const QList<Inventory>& matchingItems() const { return m_matching; }
    bool resultsShown() const { return m_resultsShown.value(); }
    ProductSaleController& controller() const { return *m_controller; }
    QListView* resultsView() const { return m_resultsView; }

signals:
    // Each finished loading (for tests that wait for the form).
    void loaded();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void redraw();
    void placeResults();

    std::shared_ptr<ProductSaleController> m_controller;
    std::shared_ptr<InventoryController> m_inventory;
    bool m_loading = true;
    QString m_saleMonth = QStringLiteral("Month");
    QString m_saleYear = QStringLiteral("Year");
    QList<Inventory> m_allItems;
    QList<Inventory> m_matching;
    Observable<bool> m_resultsShown{false};
    QString m_pickedId;
    qint64 m_stock = 0;

    QStackedWidget* m_body = nullptr;
    QLineEdit* m_search = nullptr;
    QLineEdit* m_quantity = nullptr;
    QFrame* m_results = nullptr;
    QListView* m_resultsView = nullptr;
    StockSearchModel* m_resultsModel = nullptr;
    DateField* m_dateBox = nullptr;
};
