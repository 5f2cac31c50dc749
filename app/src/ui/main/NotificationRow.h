#pragma once

#include "records/Notify.h"

#include <QFrame>

class QLabel;

// One notification in the list: bell, title over message on the left; clock, date over time on
// the right. Rows alternate white (odd positions) and the light page colour (even positions).
class NotificationRow : public QFrame
{
    Q_OBJECT
public:
    NotificationRow(const Notify& notification, int position, QWidget* parent = nullptr);

    QString titleText() const;
    QString messageText() const;
    QString dateText() const;
    QString timeText() const;

private:
    QLabel* m_title;
    QLabel* m_message;
    QLabel* m_date;
    QLabel* m_time;
};
