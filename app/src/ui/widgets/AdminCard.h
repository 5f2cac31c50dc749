#pragma once

#include <QFrame>
#include <QString>

#include <optional>

class NotificatnIconWithBadget;
class QLabel;

// The white card at the top right of the main screen and the dashboard: the bell, a thin divider
// and the signed-in admin's name over the user name ("N/A" for either when it is missing).
class AdminCard : public QFrame
{
    Q_OBJECT
public:
    explicit AdminCard(QWidget* parent = nullptr);

    // The admin field as shown: the value, or "N/A" when absent or empty.
    static QString shown(const std::optional<QString>& field);

    // Shows the signed-in admin again (after the admin's own user name changed).
    void refresh();

    QString nameText() const;
    QString usernameText() const;
    NotificatnIconWithBadget* bell() const { return m_bell; }

private:
    NotificatnIconWithBadget* m_bell;
    QLabel* m_name;
    QLabel* m_username;
};
