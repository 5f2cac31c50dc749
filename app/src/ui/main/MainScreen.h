#pragma once

#include "controllers/NotificationPoll.h"
#include "core/Observable.h"
#include "records/DashboardData.h"
#include "ui/main/DashboardTexts.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class DashboardView;
class LeftMenu;
class MainScreenController;
class QStackedWidget;
class QVBoxLayout;
class TopBar;

// The working window once an admin is signed in: the menu column on the left, the dashboard or
// a section's content on the right. It owns the 60-second refresh (notification poll, then the
// dashboard) and the logout.
class MainScreen : public QWidget
{
    Q_OBJECT
public:
    explicit MainScreen(QWidget* parent = nullptr);
    ~MainScreen() override;

    // Selects a left-menu entry: for 1 to 9 sets the heading and a fresh right-side view (a
    // section menu is created anew each time), then selects the entry. 0 shows the dashboard and
    // leaves the heading as it is.
    void onOptionClick(int index);
    // Puts `view` in place of the right-side view (the old one is deleted).
    void updateRightSideView(QWidget* view);
    // The operation handed to the section menus.
    std::function<void(QWidget*)> rightSideViewUpdater();

    int menuIndex() const { return m_menuIndex.value(); }
    QWidget* rightSideView() const { return m_rightSideView; }
    // What the right-hand area shows now: the dashboard or the top bar over the right-side view.
    bool isDashboardShown() const;
    LeftMenu* leftMenu() const { return m_leftMenu; }
    TopBar* topBar() const { return m_topBar; }
    DashboardView* dashboard() const { return m_dashboard; }
    const DashboardTexts& dashboardTexts() const { return m_texts; }
    const std::optional<DashboardData>& lastDashboardData() const { return m_lastData; }

    // Dashboard refresh: asks for the dashboard and shows its totals and app links. Never fails
    // outward; failures are printed.
    QCoro::Task<void> runDashboardData();
    // Fills the week (Monday to Sunday of the week of `now`) and today's day of the month.
    QList<QDate> getCurrentWeekDates(const QDateTime& now = QDateTime::currentDateTime());
    const QList<QDate>& weekDates() const { return m_weekDates; }
    int todayDayOfMonth() const { return m_todayDay; }
    static QList<QDate> weekOf(const QDateTime& now);
    static QString getCurrentWeekDayName(int index);
    static QString getCurrentMonthName(int index);
    void showAttendanceQRDialog();

    // One notification poll; announces a grown count. Never fails outward.
    QCoro::Task<void> getNotificationsInfo();
    void showNewNotificationDialog();
    const NotificationPoll& notificationPoll() const { return *m_poll; }

    // Empties "admins", stops the refresh and slides to the admin sign-in.
    void logout();

    // The repeating refresh; null before set-up and after logout.
    QTimer* refreshTimer() const { return m_timer; }
    // Runs what one tick of the refresh timer runs.
    void refreshTick();

    // Test seams: the refresh period (60 s) and the notification sound.
    static void setRefreshIntervalMs(int milliseconds);
    static void setBuzzer(std::function<void()> buzzer);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setUp();
    void stopTimer();
    void showRightSide();

    std::shared_ptr<MainScreenController> m_controller;
    std::shared_ptr<NotificationPoll> m_poll;
    Observable<int> m_menuIndex{0};
    DashboardTexts m_texts;
    std::optional<DashboardData> m_lastData;
    QList<QDate> m_weekDates;
    int m_todayDay = 0;
    bool m_setUpDone = false;
    bool m_loggedOut = false;

    LeftMenu* m_leftMenu = nullptr;
    QStackedWidget* m_right = nullptr;
    DashboardView* m_dashboard = nullptr;
    TopBar* m_topBar = nullptr;
    QVBoxLayout* m_viewHost = nullptr;
    QPointer<QWidget> m_rightSideView;
    QPointer<QTimer> m_timer;
};
