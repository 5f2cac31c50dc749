#pragma once

#include "core/Observable.h"
#include "ui/widgets/DateField.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QString>
#include <QWidget>

#include <memory>

class AddFeeRecordController;

// "Update Next Fee Date": a member ID and a picked date become the member's next fee due date.
class UpdateComingFeeDate : public QWidget
{
    Q_OBJECT
public:
    explicit UpdateComingFeeDate(QWidget* parent = nullptr);
    ~UpdateComingFeeDate() override;

    // What a date picked in the calendar does: "dd MMM, yyyy" into the box and the form.
    void setPickedDate(const QDate& date);
    // The "Update" sequence: a numeric ID, a picked date, then the request.
    QCoro::Task<void> update();

    QString pickedDate() const { return m_pickedDate.value(); }
    std::shared_ptr<AddFeeRecordController> controller() const { return m_controller; }
    SelectBox* dateBox() const { return m_dateBox; }

signals:
    void updateFinished(bool updated);

private:
    std::shared_ptr<AddFeeRecordController> m_controller;
    Observable<QString> m_pickedDate{QString()};
    DateField* m_dateBox = nullptr;
};
