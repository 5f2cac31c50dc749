#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>

class AdminListModel;
class AllAdminsController;
class OverlayDialog;
class ExportButton;
class ListShell;
class QListView;

// Every admin of the gym with type and user name, and a row menu that shows an admin's sign-in
// details or deletes the admin. Every row offers both; the service decides whether a deletion is
// allowed (it keeps the super-admin).
class AllAdmins : public QWidget
{
    Q_OBJECT
public:
    explicit AllAdmins(QWidget* parent = nullptr);
    ~AllAdmins() override;

    // Loads or reloads the list; the loading indicator shows meanwhile.
    QCoro::Task<void> getAdmins();

    // The row menu of `row` at `globalPos`: "Show Password", "Delete".
    void openRowMenu(int row, const QPoint& globalPos);
    // "Login Details": the admin's user name and password.
    void showPasswordDialog(const QString& username, const QString& password);
    // "Delete Admin" with one "OK": it deletes and reloads, or stays open when the service refused.
    OverlayDialog* showDeleteDialog(const QString& username);

    AdminListModel* model() const { return m_model; }
    QListView* view() const { return m_view; }
    ExportButton* exportButton() const { return m_export; }
    bool isLoading() const { return m_loading; }

signals:
    // Each finished load (for tests and whoever waits for the list).
    void adminsLoaded();

private:
    QCoro::Task<void> deleteAdmin(QPointer<OverlayDialog> dialog, QString username);
    // Whether the listed admin `username` is the gym's super-admin.
    bool isSuperAdmin(const QString& username) const;
    void redraw();

    std::shared_ptr<AllAdminsController> m_controller;
    AdminListModel* m_model = nullptr;
    QListView* m_view = nullptr;
    ExportButton* m_export = nullptr;
    ListShell* m_body = nullptr;
    bool m_loading = false;
};
