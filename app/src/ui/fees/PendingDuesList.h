#pragma once

#include "core/Feedback.h"
#include "records/Pending.h"
#include "service/LatestRequest.h"
#include "ui/fees/PendingDuesModel.h"
#include "ui/widgets/RowMenu.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>

class CheckFeeRecordsController;
class ExportButton;
class FeeCard;
class FeeListPanel;
class QHBoxLayout;
class QLabel;

// What the open and the received dues screens share: the list (last first) with "Records: N",
// "No Records Found", the row menu and the reload after every action, whatever its result.
class PendingDuesList : public QWidget
{
    Q_OBJECT
public:
    ~PendingDuesList() override;

    // Loads or reloads the list.
    QCoro::Task<void> reload();
    // "Delete" on a row: asks "Delete Permanently?", then deletes the due and reloads.
    QCoro::Task<void> deleteRecord(Pending record);
    // The row menu of `row` at `globalPos`.
    void openRowMenu(int row, const QPoint& globalPos);

    PendingDuesModel* model() const { return m_model; }
    FeeListPanel* panel() const { return m_panel; }
    QString countText() const;
    bool isLoading() const { return m_loading; }

signals:
    // Each finished load (for screens and tests that wait for the list).
    void listLoaded();

protected:
    PendingDuesList(PendingDuesModel::Dues dues, const QString& objectName, QWidget* parent);

    // The list read of the screen.
    virtual QCoro::Task<QList<Pending>> fetch(std::shared_ptr<CheckFeeRecordsController> controller) = 0;
    // The row menu's entries: (text, value), in order.
    virtual QList<std::pair<QString, QString>> menuEntries() const = 0;
    virtual void menuChosen(const QString& value, const Pending& record) = 0;
    // The row menu of `record`: menuEntries(), each running menuChosen(); a screen may add its own.
    virtual QList<RowMenu::Entry> rowMenu(const Pending& record);

    // The top row, for the screen's own controls left of the count.
    QHBoxLayout* topRow() const { return m_top; }
    std::shared_ptr<CheckFeeRecordsController> controller() const { return m_controller; }

    // A single-due action of the controller, given the due and the signed-in admin's name.
    using DueAction = std::function<QCoro::Task<bool>(CheckFeeRecordsController&, const Pending&, const QString&)>;
    // Asks `question`; when confirmed opens the progress dialog, runs `action` with the due and
    // the signed-in admin, then reloads whatever the result. Until the list is back no row can be
    // acted on again.
    QCoro::Task<void> confirmThenRun(Feedback::Confirmation question, Pending record, DueAction action);
    // The controller's single-due actions as the screens send them (the due's total as the amount).
    static QCoro::Task<bool> receive(CheckFeeRecordsController& controller, const Pending& due, const QString& admin);
    static QCoro::Task<bool> remove(CheckFeeRecordsController& controller, const Pending& due, const QString& admin);

private:
    ExportButton* exportButton(PendingDuesModel::Dues dues);

    std::shared_ptr<CheckFeeRecordsController> m_controller;
    PendingDuesModel* m_model = nullptr;
    FeeListPanel* m_panel = nullptr;
    QHBoxLayout* m_top = nullptr;
    QLabel* m_count = nullptr;
    bool m_loading = true;
    LatestRequest m_listRead;
};
