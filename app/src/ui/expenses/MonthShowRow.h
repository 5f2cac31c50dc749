#pragma once

#include <QWidget>

class MonthYearPicker;
class QPushButton;

// The top row of the month reports: the month and year pickers with the "Show" button beside them.
class MonthShowRow : public QWidget
{
    Q_OBJECT
public:
    explicit MonthShowRow(QWidget* parent = nullptr);

    MonthYearPicker* picker() const { return m_picker; }
    // Named "showButton".
    QPushButton* showButton() const { return m_show; }
    // Puts `widget` at the row's right end.
    void addAtEnd(QWidget* widget);

signals:
    void showClicked();

private:
    MonthYearPicker* m_picker = nullptr;
    QPushButton* m_show = nullptr;
};
