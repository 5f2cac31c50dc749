#pragma once

#include "ui/shell/Theme.h"

#include <QColor>
#include <QWidget>

class QChart;
class QChartView;
class QLabel;
class QPieSeries;

// The month's ring chart: expenses, net profit and sales as slices of one ring 238 across and 27
// wide, in that order clockwise from the top, with the income in the middle and a legend of
// coloured dots below. The slices grow in over two seconds.
class IncomeRingChart : public QWidget
{
    Q_OBJECT
public:
    static inline const QColor& expenceColour = Theme::expenceBlue;
    static inline const QColor& profitColour = Theme::profitYellow;
    static inline const QColor& saleColour = Theme::salesOrange;
    static inline const QColor& restColour = Theme::slate200;

    explicit IncomeRingChart(QWidget* parent = nullptr);

    // Shares as fractions of the income (a percentage divided by 100); `incomeText` goes after "Rs ".
    // A negative share draws as nothing. Shares adding up to more than the whole ring are drawn in
    // proportion to each other; a part of the ring they leave free stays grey.
    void setShares(double expences, double netProfit, double sales, const QString& incomeText);
    // Off for pictures that must not catch the slices half grown.
    void setAnimated(bool animated);

    QPieSeries* series() const { return m_series; }
    QChartView* chartView() const { return m_view; }
    QString centreText() const;

private:
    QChart* m_chart = nullptr;
    QChartView* m_view = nullptr;
    QPieSeries* m_series = nullptr;
    QLabel* m_caption = nullptr;
    QLabel* m_income = nullptr;
};
