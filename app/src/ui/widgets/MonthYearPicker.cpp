/*
 * Shows two captioned select boxes side by side and opens an option sheet when either is clicked.
 * Each choose call hands the current list to the sheet and waits for its result. On a real pick it
 * goes through setMonth or setYear, which store the text, update the box and emit the change
 * signal. The boxes start with the placeholders already held in m_month and m_year.
 */
#include "ui/widgets/MonthYearPicker.h"

#include "core/MonthLists.h"
#include "ui/shell/Theme.h"
#include "ui/widgets/HeadingTextW600.h"
#include "ui/widgets/OptionSheet.h"
#include "ui/widgets/SelectBox.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// Stacks the caption over the box with 6 px between them and reparents the box into the new
// column, so the column owns both.
QWidget* captioned(QWidget* parent, const QString& caption, QWidget* box)
{
    auto* column = new QWidget(parent);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(new HeadingTextW600(caption, false, 15, Theme::black.rgba(), column));
    box->setParent(column);
    layout->addWidget(box);
    return column;
}

// Entries become options with empty right-hand text, so rows show no amount and are read by their
// entry alone. The sheet's index passes straight through, and is -1 when the sheet is dismissed.
QCoro::Task<int> pick(QWidget* host, QString title, QStringList entries)
{
    QList<OptionSheet::Option> rows;
    rows.reserve(entries.size());
    for (const QString& entry : entries)
        rows.append({entry, QString()});
    co_return co_await OptionSheet::choose(host, std::move(title), std::move(rows));
}

} // namespace

MonthYearPicker::MonthYearPicker(QWidget* parent, QStringList months, QStringList years)
    : QWidget(parent)
    , m_months(months.isEmpty() ? MonthLists::months() : std::move(months))
    , m_years(years.isEmpty() ? MonthLists::years() : std::move(years))
{
    const QIcon icon(QStringLiteral(":/lib/assets/icons/overview_icon.svg"));
    m_monthBox = new SelectBox(QStringLiteral("Select Month"), icon);
    m_monthBox->setObjectName(QStringLiteral("monthBox"));
    m_monthBox->setText(m_month);
    m_yearBox = new SelectBox(QStringLiteral("Select Year"), icon);
    m_yearBox->setObjectName(QStringLiteral("yearBox"));
    m_yearBox->setText(m_year);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(captioned(this, QStringLiteral("Select Month"), m_monthBox), 1);
    layout->addWidget(captioned(this, QStringLiteral("Select Year"), m_yearBox), 1);

    connect(m_monthBox, &SelectBox::clicked, this, [this] { chooseMonth(); });
    connect(m_yearBox, &SelectBox::clicked, this, [this] { chooseYear(); });
}

void MonthYearPicker::setMonth(const QString& month)
{
    m_month = month;
    m_monthBox->setText(month);
    // Emitted on every call, even when the value is unchanged.
    emit monthChanged(month);
}

void MonthYearPicker::setYear(const QString& year)
{
    m_year = year;
    m_yearBox->setText(year);
    emit yearChanged(year);
}

QCoro::Task<void> MonthYearPicker::chooseMonth()
{
    // The widget may be destroyed while the sheet is open. The guard keeps the code after the
    // await from touching it then, and a -1 from a dismissed sheet leaves the value as it was.
    QPointer<MonthYearPicker> self(this);
    const int index = co_await pick(this, QStringLiteral("Select Month"), m_months);
    if (self && index >= 0)
        self->setMonth(self->m_months.at(index));
}

QCoro::Task<void> MonthYearPicker::chooseYear()
{
    QPointer<MonthYearPicker> self(this);
    const int index = co_await pick(this, QStringLiteral("Select Year"), m_years);
    if (self && index >= 0)
        self->setYear(self->m_years.at(index));
}
