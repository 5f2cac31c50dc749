#pragma once

#include "records/Student.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

class AllStudentsController;
class ExportButton;
class MemberListModel;
class OverlayDialog;
class ListShell;
class QLabel;
class QLineEdit;
class QListView;

// The "View Members" tab: every member of the gym, newest first, narrowed by name as typed, with
// a row menu to view (details and QR code), update (edit dialog) or delete a member. Drawn by a
// model and a view, so even tens of thousands of members load and scroll at once.
class ShowMembers : public QWidget
{
    Q_OBJECT
public:
    explicit ShowMembers(QWidget* parent = nullptr);
    ~ShowMembers() override;

    // Loads or reloads the list. A failed load keeps the rows shown before (the first load then
    // ends its loading state with no rows).
    QCoro::Task<void> getStudentsList();
    void filterStudents(const QString& query);
    // Shows a freshly loaded list (service order): newest first, the count, the search re-applied.
    void setAllMembers(QList<Student> members);

    OverlayDialog* showMemberDetailsDialog(const Student& member);
    // Opens the edit form on a copy of `member` in a dialog. Only an update the service accepted
    // changes the list: its record is replaced by the accepted one and the list reloads.
    QCoro::Task<void> showUpdateStudentDialog(Student member);
    QCoro::Task<void> showDeleteDialog(QString memberId, QString imageUrl);
    // The row menu of `row` at `globalPos` (View, Update, Delete).
    void openRowMenu(int row, const QPoint& globalPos);

    MemberListModel* model() const { return m_model; }
    QListView* view() const { return m_view; }
    ExportButton* exportButton() const { return m_export; }
    bool isLoading() const { return m_loading; }
    int recordCount() const { return m_recordCount; }

signals:
    // Each finished load (for screens and tests that wait for the list).
    void listLoaded();

private:
    void redraw();

    std::shared_ptr<AllStudentsController> m_controller;
    MemberListModel* m_model = nullptr;
    QListView* m_view = nullptr;
    QLineEdit* m_search = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_noMatch = nullptr;
    ExportButton* m_export = nullptr;
    ListShell* m_body = nullptr;
    bool m_loading = true;
    int m_recordCount = 0;
};
