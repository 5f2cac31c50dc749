#pragma once

#include "records/StudentFee.h"
#include "service/LatestRequest.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QWidget>

#include <functional>

class CollectedFeeModel;
class FeeCard;
class FeeListPanel;
class QHBoxLayout;
class QLabel;
class SelectBox;

// What the daily and the monthly collection reports share: the admin choice ("All" and the
// admins' names, loaded first; until then only a progress indicator), the records with the
// "No Records Found!" text, and the total card under them. Choosing an admin narrows the list and
// the total to the payments that admin's name matches (substring, any case).
class CollectedFeeReport : public QWidget
{
    Q_OBJECT
public:
    ~CollectedFeeReport() override;

    // Opens the "Select Admin" sheet; the chosen name filters at once.
    QCoro::Task<void> showAdminBottomSheet();
    void filterStudents(const QString& admin);

    CollectedFeeModel* model() const { return m_model; }
    FeeListPanel* panel() const { return m_panel; }
    QStringList adminChoices() const { return m_adminChoices; }
    QString selectedAdmin() const { return m_selectedAdmin; }
    QString totalText() const;
    bool isLoading() const { return m_loading; }

signals:
    void adminsLoaded();
    // Each finished "Show" (for tests that wait).
    void recordsShown();

protected:
    explicit CollectedFeeReport(const QString& objectName, QWidget* parent);

    // The top row: the screen puts its own controls first, then calls addAdminBoxAndShow().
    QHBoxLayout* topRow() const { return m_top; }
    QWidget* card() const;
    // Adds "Filter By Admin" over the admin box and the "Show" button; returns the button.
    QWidget* addAdminBoxAndShow();
    // Shows freshly fetched records: admin back to "All", the total recomputed.
    void setFetched(QList<StudentFee> records);
    // A read that failed: no rows and no total (a failed read is no day without money).
    void setFailed();
    // A "Show" started or ended (list area loading state).
    void setRecordsLoading(bool loading);
    // One "Show": the records `start` reads (the last "Show" wins) replace the list, or a read that
    // failed leaves no rows and no total; the list loads meanwhile.
    QCoro::Task<void> showRecords(std::function<QCoro::Task<QList<StudentFee>>()> start);
    void resizeEvent(QResizeEvent* event) override;
    // The screen's title and the day or month it shows, for the export's file name.
    virtual QString exportTitle() const = 0;

private:
    LatestRequest m_adminsRead;
    LatestRequest m_recordsRead; // the latest "Show"; older answers are dropped
    QCoro::Task<void> getAdmins();
    void redraw();

    FeeCard* m_card = nullptr;
    QWidget* m_controls = nullptr;
    QHBoxLayout* m_top = nullptr;
    SelectBox* m_adminBox = nullptr;
    CollectedFeeModel* m_model = nullptr;
    FeeListPanel* m_panel = nullptr;
    QLabel* m_total = nullptr;
    QWidget* m_totalCard = nullptr;
    QStringList m_adminChoices{QStringLiteral("All")};
    QString m_selectedAdmin = QStringLiteral("All");
    QString m_totalText;
    bool m_loading = true;
    bool m_recordsLoading = false;
};
