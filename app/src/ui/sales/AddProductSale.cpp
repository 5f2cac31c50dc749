/*
 * Runs the product sale screen: a stacked body shows a spinner until load() has fetched the
 * inventory, then the form. Typing in the search field filters the loaded items into a floating
 * result list over the form, and picking a row (its "Add", Enter, or a screen reader's action)
 * fills the shared ProductSaleController's fields and keeps the item's id and stock. addSale
 * checks the fields against that stock, sends the sale, then returns to the spinner and reloads.
 * The form fields are tied to observables on the controller taken from the registry.
 */
#include "ui/sales/AddProductSale.h"

#include "core/AmountText.h"
#include "core/BidiText.h"

#include "controllers/InventoryController.h"
#include "controllers/ProductSaleController.h"
#include "core/Commons.h"
#include "core/ControllerRegistry.h"
#include "core/MonthLists.h"
#include "ui/sales/StockSearchDelegate.h"
#include "ui/sales/StockSearchModel.h"
#include "ui/shell/AccessibleItemList.h"
#include "ui/shell/Theme.h"
#include "ui/widgets/DateField.h"
#include "ui/widgets/FormKit.h"
#include "ui/widgets/LoadingSpinner.h"
#include "ui/widgets/TextBinding.h"
#include "ui/widgets/Textformfield1.h"

#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// These indices follow the order in which pages are added to m_body: the spinner page is added
// first (0), the form second (1).
enum Page { LoadingPage, FormPage };

} // namespace

AddProductSale::AddProductSale(QWidget* parent)
    : QWidget(parent)
    , m_controller(ControllerRegistry::findOrPut<ProductSaleController>())
    , m_inventory(ControllerRegistry::findOrPut<InventoryController>())
{
    setObjectName(QStringLiteral("AddProductSale"));
    ProductSaleController& c = *m_controller;

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 16);
    QWidget* card = FormKit::card(this, QStringLiteral("addProductSaleCard"));
    outer->addWidget(card);
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(28, 24, 28, 28);
    m_body = new QStackedWidget(card);
    cardLayout->addWidget(m_body);

    // Added first so that it sits at LoadingPage.
    m_body->addWidget(LoadingSpinner::page(m_body));

    auto* form = new QWidget(m_body);
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(18);
    m_search = new QLineEdit(form);
    m_search->setObjectName(QStringLiteral("saleSearch"));
    m_search->setPlaceholderText(QStringLiteral("Search Item..."));
    m_search->setAccessibleName(QStringLiteral("Search Item"));
    m_search->setFixedHeight(45);
    m_search->setFont(Theme::font(14, 400));
    // The icon is a button to a screen reader: it carries a name.
    m_search->addAction(QIcon(QStringLiteral(":/lib/assets/icons/searchIcongray.svg")), QLineEdit::LeadingPosition)
        ->setText(QStringLiteral("Search"));
    Theme::mark(m_search, "role", QStringLiteral("search"));
    column->addWidget(m_search);
    TextBinding::bind(m_search, c.searchText);
    // search runs on each change of the field's text, so the list narrows with every key.
    connect(m_search, &QLineEdit::textChanged, this, &AddProductSale::search);

    // Handed only to the Selling Price and Quantity fields below, the two values the total depends
    // on.
    auto total = [this] { m_controller->manageTotal(); };
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(32);
    grid->setVerticalSpacing(18);
    Textformfield1* productName = FormKit::field(form, QStringLiteral("Product Name"), c.productName, true);
    grid->addWidget(productName, 0, 0);
    grid->addWidget(FormKit::field(form, QStringLiteral("Puchase Price"), c.purchasePrice, true), 0, 1);
    Textformfield1* selling = FormKit::field(form, QStringLiteral("Selling Price"), c.sellingPrice, false, total);
    grid->addWidget(selling, 1, 0);
    Textformfield1* quantity = FormKit::field(form, QStringLiteral("Quantity"), c.quantity, false, total);
    // Kept so that pickItem can focus it and Enter in it can add the sale.
    m_quantity = quantity->field();
    grid->addWidget(quantity, 1, 1);
    auto* dateColumn = new QVBoxLayout;
    dateColumn->setSpacing(6);
    dateColumn->addWidget(FormKit::heading(form, QStringLiteral("Admission Date")));
    m_dateBox = new DateField(QStringLiteral("Admission Date"), form);
    m_dateBox->setObjectName(QStringLiteral("saleDateBox"));
    dateColumn->addWidget(m_dateBox);
    grid->addLayout(dateColumn, 2, 0, Qt::AlignBottom);
    grid->addWidget(FormKit::field(form, QStringLiteral("Admin"), c.adminName, true), 2, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);
    Textformfield1* totalBill = FormKit::field(form, QStringLiteral("Total Bill"), c.totalBill, true);
    totalBill->setFixedWidth(360);
    column->addWidget(totalBill, 0, Qt::AlignHCenter);
    // The cast relies on FormKit::primaryButton building a QPushButton; its clicked signal is
    // connected below.
    auto* button = static_cast<QPushButton*>(
        FormKit::primaryButton(form, QStringLiteral("Add Product Sale"), QStringLiteral("addProductSaleButton")));
    column->addSpacing(8);
    column->addWidget(button, 0, Qt::AlignHCenter);
    column->addStretch();
    m_body->addWidget(form);

    // The results hang below the search field, over the form.
    m_results = new QFrame(this);
    // m_results is a child of this widget, not of the card or the stacked body, so it can overlay
    // the form; placeResults sets its geometry in this widget's coordinates.
    m_results->setObjectName(QStringLiteral("saleSearchResults"));
    auto* resultsLayout = new QVBoxLayout(m_results);
    resultsLayout->setContentsMargins(4, 4, 4, 4);
    m_resultsModel = new StockSearchModel(this);
    m_resultsView = new QListView(m_results);
    m_resultsView->setObjectName(QStringLiteral("saleSearchList"));
    m_resultsView->setAccessibleName(QStringLiteral("Search results"));
    // A screen reader offers each row's "Add"; it picks the row as Enter does.
    AccessibleItemList::set(m_resultsView, QStringLiteral("Add"));
    m_resultsView->setModel(m_resultsModel);
    m_resultsView->setFrameShape(QFrame::NoFrame);
    m_resultsView->setMouseTracking(true);
    m_resultsView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    auto* delegate = new StockSearchDelegate(m_resultsView);
    m_resultsView->setItemDelegate(delegate);
    resultsLayout->addWidget(m_resultsView);
    m_results->hide();

    const auto pickRow = [this](const QModelIndex& index) {
        // Guards against an invalid index and a row past the model's items, so at() is never out
        // of range.
        if (index.isValid() && index.row() < m_resultsModel->items().size())
            pickItem(m_resultsModel->items().at(index.row()));
    };
    connect(delegate, &StockSearchDelegate::actionClicked, this, pickRow);
    // Keyboard: Enter on a result picks it, as "Add" does.
    connect(m_resultsView, &QListView::activated, this, pickRow);
    // On each change the list is placed first, then shown or hidden; raise() puts it above the
    // card, which was added earlier and would otherwise draw over it.
    m_resultsShown.subscribe(this, [this](bool shown) {
        placeResults();
        m_results->setVisible(shown);
        if (shown)
            m_results->raise();
    });
    // The date box follows the controller's date, so the date load() sets for today appears in it.
    c.date.subscribe(m_dateBox, [this](const QString& text) { m_dateBox->setText(text); });
    // A picked date updates the controller's text and the month name and year that addSale sends
    // with the sale.
    connect(m_dateBox, &DateField::picked, this, [this](const QDate& date, const QString& text) {
        m_controller->date.set(text);
        m_saleMonth = MonthLists::englishMonthName(date.month());
        m_saleYear = QString::number(date.year());
    });
    connect(button, &QPushButton::clicked, this, [this] { addSale(); });
    // Enter in the fields the operator types into adds the sale, as the button does.
    connect(selling->field(), &QLineEdit::returnPressed, this, [this] { addSale(); });
    connect(m_quantity, &QLineEdit::returnPressed, this, [this] { addSale(); });

    // The results come right after the search field for Tab, as they hang below it; Down moves
    // into them too.
    setTabOrder(m_search, m_resultsView);
    setTabOrder(m_resultsView, productName->field());
    // eventFilter uses this to move into the results on the Down key.
    m_search->installEventFilter(this);

    // Shows the spinner first; load() switches to the form when it finishes.
    redraw();
    load();
}

AddProductSale::~AddProductSale() = default;

void AddProductSale::redraw()
{
    m_body->setCurrentIndex(m_loading ? LoadingPage : FormPage);
    // The floating list is hidden while loading so it never hangs over the spinner.
    if (m_loading && m_results)
        m_results->hide();
}

void AddProductSale::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeResults();
}

// Puts the list 4 px below the search field, sized from the window: for a 1200 by 800 window it is
// 400 by 400; for 600 by 300 the minimums give 280 by 200.
void AddProductSale::placeResults()
{
    if (!m_results || !m_search)
        return;
    const QWidget* top = window();
    const QPoint below = m_search->mapTo(this, QPoint(0, m_search->height() + 4));
    m_results->setGeometry(below.x(), below.y(), qMax(280, top->width() / 3), qMax(200, top->height() / 2));
}

QCoro::Task<void> AddProductSale::load()
{
    // The guard detects a widget destroyed while the request is pending; the controller copy keeps
    // it alive across the await.
    QPointer<AddProductSale> self(this);
    const std::shared_ptr<InventoryController> inventory = m_inventory;
    QList<Inventory> items;
    try {
        items = co_await inventory->fetchInventoryRecords();
    } catch (const std::exception&) {
        // The controller told the operator; the form opens with no items to search.
    }
    // After a failed fetch items is empty, so the form still opens, with nothing to search.
    if (!self)
        co_return;
    m_allItems = std::move(items);
    // Every reload resets the matches to the full list, whatever was typed before.
    m_matching = m_allItems;
    m_resultsModel->setItems(m_matching);
    // An admin with no name gives an empty Admin field.
    m_controller->adminName.set(Commons::admin().name.value_or(QString()));
    m_controller->date.set(Commons::getCurrentDate());
    const QDate today = QDate::currentDate();
    // Month and year start from today, so a sale made without picking a date still carries them.
    m_saleMonth = MonthLists::englishMonthName(today.month());
    m_saleYear = QString::number(today.year());
    m_loading = false;
    redraw();
    emit loaded();
}

void AddProductSale::search(const QString& text)
{
    // An empty search restores all items and hides the list.
    if (text.isEmpty()) {
        m_matching = m_allItems;
        m_resultsModel->setItems(m_matching);
        m_resultsShown.set(false);
        return;
    }
    // Both sides are lower-cased, so "whey" matches "Whey Protein"; an item with no name never
    // matches a non-empty query.
    const QString query = text.toLower();
    m_matching.clear();
    for (const Inventory& item : m_allItems)
        if (item.name.value_or(QString()).toLower().contains(query))
            m_matching.append(item);
    m_resultsModel->setItems(m_matching);
    // The list is shown even when nothing matches, then with no rows.
    m_resultsShown.set(true);
}

void AddProductSale::pickItem(const Inventory& chosen)
{
    const Inventory item = chosen; // the list is replaced when the search is cleared
    // Search text and list are cleared before the stock checks, so even a refused pick closes the
    // list.
    m_controller->searchText.set(QString());
    m_resultsShown.set(false);
    const auto stock = AmountText::wholeNumber(item.quantity.value_or(QString()), AmountText::Sign::None);
    if (!stock)
        return; // a stock that is not a whole number cannot be sold from
    if (*stock == 0) {
        // The form, the picked item and its stock stay as they were: a sale of the item shown
        // must not go out under the id of the one that ran out.
        Commons::showCommonDialog(QStringLiteral("No Item Left"),
                                  QStringLiteral("There is no ") + BidiText::isolate(item.name.value_or(QString()))
                                      + QStringLiteral(" left to sale"));
        return;
    }
    // The id and stock kept here are what addSale checks against and sends.
    m_pickedId = item.id.value_or(QString());
    m_stock = *stock;
    ProductSaleController& c = *m_controller;
    const QString selling = item.selling_price.value_or(QString());
    const QString purchase = item.purchase_price.value_or(QString());
    c.productName.set(item.name.value_or(QString()));
    // A pick starts at one piece, so the bill equals the selling price and the profit is computed
    // for one piece.
    c.quantity.set(QStringLiteral("1"));
    c.sellingPrice.set(selling);
    c.totalBill.set(selling);
    c.purchasePrice.set(purchase);
    c.profit.set(ProductSaleController::computeTotals(selling, purchase, QStringLiteral("1")).profit);
    // The next thing to type is how many pieces.
    m_quantity->setFocus(Qt::OtherFocusReason);
    m_quantity->selectAll();
}

bool AddProductSale::eventFilter(QObject* watched, QEvent* event)
{
    // Down in the search field moves into the list only while it is shown and has rows; the key is
    // consumed then.
    if (watched == m_search && event->type() == QEvent::KeyPress && m_resultsShown.value()
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down && m_resultsModel->rowCount() > 0) {
        m_resultsView->setFocus(Qt::TabFocusReason);
        m_resultsView->setCurrentIndex(m_resultsModel->index(0, 0));
        return true;
    }
    // Every other event is left to the base class.
    return QWidget::eventFilter(watched, event);
}

void AddProductSale::setPickedDate(const QDate& date)
{
    // The date is set through the date box rather than on the controller directly.
    m_dateBox->choose(date);
}

QCoro::Task<void> AddProductSale::addSale()
{
    QPointer<AddProductSale> self(this);
    const std::shared_ptr<ProductSaleController> c = m_controller;
    // checkSale returns the refusal to show, or nothing when the sale may go on; it receives the
    // stock kept from the last accepted pick.
    if (const auto refusal
        = ProductSaleController::checkSale(c->productName, c->purchasePrice, c->sellingPrice, c->quantity, c->date,
                                           c->adminName, c->totalBill, m_stock)) {
        Commons::showCommonDialog(refusal->title, refusal->message);
        co_return;
    }
    co_await c->addProductSale(m_pickedId, c->productName, c->purchasePrice, c->sellingPrice, c->totalBill, c->quantity,
                               c->profit, m_saleMonth, m_saleYear, c->date, c->adminName);
    // The guard stops the reload on a widget destroyed while the sale was sent.
    if (!self)
        co_return;
    // Whatever came of the request, the spinner returns and the stock is read again.
    m_loading = true;
    redraw();
    co_await load();
}
