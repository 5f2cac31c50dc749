#pragma once

#include "core/Observable.h"
#include "records/Student.h"
#include "records/StudentFee.h"
#include "service/LatestRequest.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

class AllStudentsController;
class CheckFeeRecordsController;
class ExportButton;
class FeeHistoryDelegate;
class FeeHistoryModel;
class MemberPhoto;
class MemberSearch;
class QLabel;
class QListView;
class QStackedWidget;

// A member's fee history: find the member by name, "view" shows the member and every fee record,
// the newest first. A super-admin can reopen any record's receipt with the pending amount it left
// and print its fee slip again.
class CheckFeeRecords : public QWidget
{
    Q_OBJECT
public:
    explicit CheckFeeRecords(QWidget* parent = nullptr);
    ~CheckFeeRecords() override;

    QCoro::Task<void> getAlltudentsFunc();
    // "view" on a result row.
    QCoro::Task<void> chooseMember(Student member);
    // "View Slip" of the record shown in `row`.
    QCoro::Task<void> viewSlip(int row);
    // The receipt of a past fee; its slip is received by the admin signed in now ("N/A" when
    // nameless).
    QCoro::Task<void> showFeeSubmittedDialog(StudentFee record, QString pendingAmount);

    bool isMembersLoading() const { return m_membersLoading; }
    bool isRecordsLoading() const { return m_recordsLoading; }
    int recordCount() const { return m_recordCount; }
    MemberSearch* memberSearch() const { return m_search; }
    FeeHistoryModel* model() const { return m_model; }
    QListView* recordsView() const { return m_view; }
    // The records area's page: "results" (search shown), "loading", "records" or "prompt".
    QString recordsPage() const;

signals:
    void membersLoaded();
    void recordsLoaded();

private:
    LatestRequest m_recordsRead;
    void buildLayout();
    void redrawRecordsArea();
    ExportButton* exportButton();
    void openRowMenu(int row, const QPoint& globalPos);
    void clearHeader();

    std::shared_ptr<CheckFeeRecordsController> m_controller;
    std::shared_ptr<AllStudentsController> m_students;
    bool m_membersLoading = true;
    bool m_recordsLoading = false;
    ExportButton* m_export = nullptr;
    int m_recordCount = 0;
    Observable<QString> m_idLine{QString()};
    Observable<QString> m_name{QString()};
    Observable<QString> m_fatherName{QString()};
    Observable<QString> m_photoUrl{QString()};

    QStackedWidget* m_pages = nullptr;
    MemberSearch* m_search = nullptr;
    QWidget* m_header = nullptr;
    MemberPhoto* m_photo = nullptr;
    QStackedWidget* m_records = nullptr;
    FeeHistoryModel* m_model = nullptr;
    FeeHistoryDelegate* m_delegate = nullptr;
    QListView* m_view = nullptr;
};
