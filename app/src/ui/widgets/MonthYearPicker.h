#pragma once

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QWidget>

class SelectBox;

// "Select Month" over a month box and, beside it, "Select Year" over a year box. Each box opens
// a bottom sheet ("Select Month" / "Select Year") listing its list; picking an entry makes it the
// chosen value, closing the sheet otherwise changes nothing. Until chosen the boxes show the
// placeholders "Month" and "Year". Every section that picks a month uses this one widget.
class MonthYearPicker : public QWidget
{
    Q_OBJECT
public:
    static inline const QString kMonthPlaceholder = QStringLiteral("Month");
    static inline const QString kYearPlaceholder = QStringLiteral("Year");

    // `months` defaults to the fees and expenses list ("Febuary" included).
    explicit MonthYearPicker(QWidget* parent = nullptr, QStringList months = {}, QStringList years = {});

    QString month() const { return m_month; }
    QString year() const { return m_year; }
    bool hasMonth() const { return m_month != kMonthPlaceholder; }
    bool hasYear() const { return m_year != kYearPlaceholder; }
    void setMonth(const QString& month);
    void setYear(const QString& year);

    // Boxes are named "monthBox" and "yearBox"; sheet rows "sheetRow<i>".
    SelectBox* monthBox() const { return m_monthBox; }
    SelectBox* yearBox() const { return m_yearBox; }

    // Open the sheets, as a tap on the boxes does (the paid and pending counts reuse the month one).
    QCoro::Task<void> chooseMonth();
    QCoro::Task<void> chooseYear();

signals:
    void monthChanged(const QString& month);
    void yearChanged(const QString& year);

private:
    QStringList m_months;
    QStringList m_years;
    QString m_month = kMonthPlaceholder;
    QString m_year = kYearPlaceholder;
    SelectBox* m_monthBox = nullptr;
    SelectBox* m_yearBox = nullptr;
};
