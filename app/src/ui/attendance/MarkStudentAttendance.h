#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>

class MarkAttendanceController;
class QLineEdit;
class QPushButton;

// Marks a member present for today by the member ID typed at the desk. The ID stays in the
// shared controller between visits; a success or an unpaid fee empties it.
class MarkStudentAttendance : public QWidget
{
    Q_OBJECT
public:
    explicit MarkStudentAttendance(QWidget* parent = nullptr);

    // The button's action: checks the ID (empty, then digits only), opens the progress indicator
    // and sends the attendance. The button does not wait for it; tests do.
    QCoro::Task<void> markTodaysAttendance();

    QLineEdit* memberIdField() const { return m_field; }
    QPushButton* markButton() const { return m_button; }
    MarkAttendanceController* controller() const { return m_controller.get(); }

private:
    std::shared_ptr<MarkAttendanceController> m_controller;
    QLineEdit* m_field = nullptr;
    QPushButton* m_button = nullptr;
};
