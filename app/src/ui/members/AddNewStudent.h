#pragma once

#include "core/Observable.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QAbstractButton;
class QVBoxLayout;

// The members page: two tab buttons, "Add New Member" (the registration form) and "View Members"
// (the member list), and the chosen tab's content below them.
class AddNewStudent : public QWidget
{
    Q_OBJECT
public:
    // `initialTab` "0" opens on "Add New Member", "1" on "View Members".
    explicit AddNewStudent(const QString& initialTab, QWidget* parent = nullptr);

    QString initialTab() const { return m_initialTab; }
    QString selectedTab() const { return m_selectedTab.value(); }
    // Selects a tab; going to "Add New Member" always starts the form anew.
    void selectTab(const QString& tab);
    QWidget* content() const { return m_content; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showContent(const QString& tab);

    QString m_initialTab;
    Observable<QString> m_selectedTab;
    QAbstractButton* m_addTab = nullptr;
    QAbstractButton* m_viewTab = nullptr;
    QVBoxLayout* m_layout = nullptr;
    QPointer<QWidget> m_content;
};
