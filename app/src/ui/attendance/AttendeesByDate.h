#pragma once

#include "core/Observable.h"
#include "service/LatestRequest.h"
#include "ui/widgets/DateField.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QWidget>

#include <memory>

class AllStudentsController;
class AttendanceRecordController;
class AttendeeListModel;
class ExportButton;
class ListShell;
class QListView;
class QPushButton;
class QStackedWidget;

// Everyone who attended on a chosen day, with the member's photo, name and father's name.
// The gym's members are read first; until then the screen is a spinner.
class AttendeesByDate : public QWidget
{
    Q_OBJECT
public:
    explicit AttendeesByDate(QWidget* parent = nullptr);

    // What a picked date does: the box shows it as "dd MMM, yyyy".
    void setPickedDate(const QDate& date);
    // "Show": nothing without a date; else reads the day's attendances.
    QCoro::Task<void> showAttendees();

    bool isMembersLoading() const { return m_membersLoading; }
    bool isListLoading() const { return m_listLoading; }
    QString chosenDate() const { return m_date.value(); }
    AttendeeListModel* model() const { return m_model; }
    QListView* view() const { return m_view; }
    SelectBox* dateBox() const { return m_dateBox; }
    QPushButton* showButton() const { return m_showButton; }

signals:
    void membersLoaded();

private:
    LatestRequest m_dayRead;
    QCoro::Task<void> loadMembers();
    void redraw();
    ExportButton* m_export = nullptr;

    std::shared_ptr<AllStudentsController> m_members;
    std::shared_ptr<AttendanceRecordController> m_controller;
    Observable<QString> m_date{QString()};
    bool m_membersLoading = true;
    bool m_listLoading = false;
    QStackedWidget* m_page = nullptr;
    ListShell* m_body = nullptr;
    DateField* m_dateBox = nullptr;
    QPushButton* m_showButton = nullptr;
    AttendeeListModel* m_model = nullptr;
    QListView* m_view = nullptr;
};
