#pragma once

#include <QAbstractButton>

#include <functional>

// The bell in a small rounded box; a purple dot over its top right corner while there are
// unseen notifications (Commons::showNotificationIcon). It redraws by itself when that changes.
class NotificatnIconWithBadget : public QAbstractButton
{
    Q_OBJECT
public:
    explicit NotificatnIconWithBadget(std::function<void()> onTap, QWidget* parent = nullptr);

    bool isDotShown() const { return m_dot; }
    QSize sizeHint() const override { return {40, 40}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_dot = false;
};
