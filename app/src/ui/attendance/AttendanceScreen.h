#pragma once

#include "records/Attendance.h"
#include "service/LatestRequest.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <memory>

class AttendanceRecordController;
class ExportButton;
class QStandardItemModel;
class MonthYearPicker;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

// One member's attendance over a month: a calendar of present (green) and absent (red) days
// under a week header that starts on the month's first weekday, with the two counts above.
class AttendanceScreen : public QWidget
{
    Q_OBJECT
public:
    explicit AttendanceScreen(QWidget* parent = nullptr);

    // " Show ": checks the member ID (not empty, a number), the month and the year, then fetches.
    // The button does not wait for it; tests do (it completes once the calendar is redrawn).
    QCoro::Task<void> showAttendance();

    QLineEdit* memberIdField() const { return m_field; }
    MonthYearPicker* picker() const { return m_picker; }
    QPushButton* showButton() const { return m_showButton; }
    AttendanceRecordController* controller() const { return m_controller.get(); }

    bool isLoading() const { return m_loading; }
    int presentCount() const { return m_presentCount; }
    // The days up to today that are not present; days still to come are not absent.
    int absentCount() const;
    QStringList weekHeader() const { return m_weekHeader; }
    QStringList dayLabels() const { return m_dayLabels; }
    // What the calendar shows now: the header and cells as drawn.
    QStringList drawnHeader() const;
    QList<QWidget*> drawnCells() const;

signals:
    // The calendar was redrawn after a fetch (also after a failed one).
    void calendarDrawn();

private:
    LatestRequest m_monthRead;
    QCoro::Task<void> fetch();
    void redraw();
    void rebuildGrid();

    std::shared_ptr<AttendanceRecordController> m_controller;
    QLineEdit* m_field = nullptr;
    MonthYearPicker* m_picker = nullptr;
    QPushButton* m_showButton = nullptr;
    QLabel* m_presentLabel = nullptr;
    QLabel* m_absentLabel = nullptr;
    QWidget* m_calendarCard = nullptr;
    QStackedWidget* m_calendarBody = nullptr;
    QWidget* m_grid = nullptr;
    QGridLayout* m_gridLayout = nullptr;

    // The drawn days as rows (Date, Day, Attendance), for export.
    QStandardItemModel* m_days = nullptr;
    ExportButton* m_export = nullptr;

    bool m_loading = false;
    QList<Attendance> m_records;
    int m_presentCount = 0;
    QStringList m_presentDates;
    QStringList m_dayLabels;
    int m_daysSoFar = 0; // the days of the shown month up to today; the rest are still to come
    QStringList m_weekHeader;
    QString m_shownMonth; // the month the day labels belong to
};
