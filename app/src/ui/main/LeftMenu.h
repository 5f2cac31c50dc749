#pragma once

#include "ui/main/MenuEntry.h"

#include <QList>
#include <QString>
#include <QWidget>

class QAbstractButton;

// The main screen's menu column: the logo, the entries (super-admin entries only for the
// super-admin) and the logout entry pinned to the bottom.
class LeftMenu : public QWidget
{
    Q_OBJECT
public:
    struct Item
    {
        int index;
        QString label;
        QString heading; // set on selection; empty for "Overview", which leaves it as it is
        bool superAdminOnly;
        MenuEntry::Icon selectedIcon;
        MenuEntry::Icon idleIcon;
    };

    // All ten entries in menu order.
    static const QList<Item>& items();
    static const Item* item(int index);

    // Builds the entries the signed-in admin may see.
    explicit LeftMenu(QWidget* parent = nullptr);

    QList<MenuEntry*> entries() const { return m_entries; }
    QStringList entryLabels() const;
    MenuEntry* entry(int index) const;
    QAbstractButton* logoutButton() const { return m_logout; }

    void setSelectedIndex(int index);

signals:
    void optionClicked(int index);
    void logoutClicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<MenuEntry*> m_entries;
    QAbstractButton* m_logout;
};
