#pragma once

#include "core/Observable.h"
#include "records/Notify.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

#include <memory>

class NotificationscCntroller;
class NotificationRow;
class QLabel;
class QPushButton;
class QStackedLayout;
class QVBoxLayout;

// The gym's notifications, newest first (the reverse of the service's order), with their count
// and "Clear All". Loading the list removes the bell's dot.
class Notifications : public QWidget
{
    Q_OBJECT
public:
    explicit Notifications(QWidget* parent = nullptr);

    const QList<Notify>& notifications() const { return m_list; }
    int recordCount() const { return m_recordCount.value(); }
    bool isLoading() const { return m_loading.value(); }
    QString recordsFoundText() const;
    QList<NotificationRow*> rows() const;
    QPushButton* clearAllButton() const { return m_clearAll; }

    // Asks first; on "Yes" clears the list on the service and, when it accepted, here.
    QCoro::Task<void> clearAll();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> load();
    void redrawList();

    std::shared_ptr<NotificationscCntroller> m_controller;
    QList<Notify> m_list;
    Observable<int> m_recordCount{0};
    Observable<bool> m_loading{true};
    bool m_started = false;

    QStackedLayout* m_state = nullptr;
    QLabel* m_recordsFound = nullptr;
    QLabel* m_empty = nullptr;
    QWidget* m_listContent = nullptr;
    QVBoxLayout* m_rows = nullptr;
    QPushButton* m_clearAll = nullptr;
};
