/*
 * Builds the expense form: name and amount fields bound to the shared ExpensesController, and a
 * MonthYearPicker owned by this widget. Enter in either field and the button all call addExpence.
 * It checks month and year, then emptiness, then a non-negative whole amount, showing one dialog
 * and stopping at the first failure. Only a form that passes reaches the controller, and
 * requestFinished reports the result if the screen still exists.
 */
#include "ui/expenses/AddExpenceScreen.h"

#include "controllers/ExpensesController.h"
#include "core/AmountText.h"
#include "core/Commons.h"
#include "core/ControllerRegistry.h"
#include "ui/widgets/FormKit.h"
#include "ui/widgets/MonthYearPicker.h"
#include "ui/widgets/Textformfield1.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

AddExpenceScreen::AddExpenceScreen(QWidget* parent)
    : QWidget(parent)
    , m_controller(ControllerRegistry::findOrPut<ExpensesController>())
{
    setObjectName(QStringLiteral("AddExpenceScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 16);
    QWidget* card = FormKit::card(this, QStringLiteral("addExpenceCard"));
    // The card is capped at 640 wide and centred, and the stretch below keeps it at the top.
    card->setMaximumWidth(640);
    outer->addWidget(card, 0, Qt::AlignHCenter);
    outer->addStretch();

    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(32, 28, 32, 32);
    column->setSpacing(18);
    Textformfield1* name = FormKit::field(card, QStringLiteral("Expence Name"), m_controller->expenceName);
    Textformfield1* amount = FormKit::field(card, QStringLiteral("Expence Amount"), m_controller->expenceAmount);
    column->addWidget(name);
    column->addWidget(amount);
    m_picker = new MonthYearPicker(card);
    column->addWidget(m_picker);
    column->addSpacing(8);
    auto* add = static_cast<QPushButton*>(
        FormKit::primaryButton(card, QStringLiteral("Add Expence"), QStringLiteral("addExpenceButton")));
    column->addWidget(add, 0, Qt::AlignHCenter);

    // Enter in either field adds, as the button does.
    connect(name->field(), &QLineEdit::returnPressed, this, [this] { addExpence(); });
    connect(amount->field(), &QLineEdit::returnPressed, this, [this] { addExpence(); });
    connect(add, &QPushButton::clicked, this, [this] { addExpence(); });
}

AddExpenceScreen::~AddExpenceScreen() = default;

QCoro::Task<void> AddExpenceScreen::addExpence()
{
    // Month and year are checked before the text fields, so an empty form first asks for the
    // month.
    if (!m_picker->hasMonth() || !m_picker->hasYear()) {
        Commons::showCommonDialog(QStringLiteral("Select Month and Year"),
                                  QStringLiteral("Please select month and year."));
        co_return;
    }
    // Values come from the controller's bound properties, not the widgets.
    const QString name = m_controller->expenceName;
    const QString amount = m_controller->expenceAmount;
    // Only emptiness counts here: blanks are content.
    if (name.isEmpty() || amount.isEmpty()) {
        Commons::showCommonDialog(QStringLiteral("Fill all fields"),
                                  QStringLiteral("Field cannot be empty, please fill all fields"));
        co_return;
    }
    // The service keeps whole rupees only; say so here, naming the field, instead of sending it.
    if (const auto rupees = AmountText::wholeNumber(amount); !rupees || *rupees < 0) {
        Commons::showCommonDialog(QStringLiteral("Invalid Amount"),
                                  QStringLiteral("Expence Amount must be a whole number of rupees, such as 1500."));
        co_return;
    }
    // The request may outlive the screen; the QPointer is checked before emitting.
    QPointer<AddExpenceScreen> self(this);
    const std::shared_ptr<ExpensesController> controller = m_controller;
    // Month and year are read from the picker now, after validation; the picker is not reset
    // afterwards.
    const bool added = co_await controller->addExpence(name, amount, m_picker->month(), m_picker->year());
    // If the screen was destroyed during the request, no signal is sent.
    if (self)
        emit self->requestFinished(added);
}
