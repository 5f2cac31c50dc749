/*
 * Lays out the month and year picker, which can stretch up to 520 wide, and a fixed-size primary
 * "Show" button whose clicks are passed on as showClicked. A trailing stretch keeps both at the
 * left.
 */
#include "ui/expenses/MonthShowRow.h"

#include "ui/shell/Theme.h"
#include "ui/widgets/MonthYearPicker.h"

#include <QHBoxLayout>
#include <QPushButton>

MonthShowRow::MonthShowRow(QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    m_picker = new MonthYearPicker(this);
    m_picker->setMaximumWidth(520);
    row->addWidget(m_picker, 1);
    m_show = new QPushButton(QStringLiteral("Show"), this);
    m_show->setObjectName(QStringLiteral("showButton"));
    m_show->setAccessibleName(QStringLiteral("Show"));
    m_show->setFixedSize(140, 44);
    m_show->setFont(Theme::font(15, 500));
    Theme::makePrimary(m_show);
    // AlignBottom lines the button up with the bottom of the picker beside it.
    row->addWidget(m_show, 0, Qt::AlignBottom);
    row->addStretch();
    connect(m_show, &QPushButton::clicked, this, &MonthShowRow::showClicked);
}

void MonthShowRow::addAtEnd(QWidget* widget)
{
    // The widget is added after the trailing stretch, so it sits at the far right. The cast works
    // because the constructor installs a QHBoxLayout on this widget.
    static_cast<QHBoxLayout*>(layout())->addWidget(widget, 0, Qt::AlignBottom);
}
