#include "ui/main/MainScreen.h"

#include "controllers/AnswerRules.h"
#include "controllers/MainScreenController.h"
#include "core/Commons.h"
#include "core/ControllerRegistry.h"
#include "core/FailureReporter.h"
#include "core/MonthLists.h"
#include "store/Dbfunctions.h"
#include "store/DiagnosticLog.h"
#include "ui/main/AttendanceQrDialog.h"
#include "ui/main/ContactUsScreen.h"
#include "ui/main/DashboardView.h"
#include "ui/main/LeftMenu.h"
#include "ui/main/Notifications.h"
#include "ui/main/SettingsScreen.h"
#include "ui/main/TopBar.h"
#include "ui/main/WeekBand.h"
#include "ui/shell/DialogBuilder.h"
#include "ui/shell/Navigator.h"
#include "ui/shell/OverlayDialog.h"
#include "ui/shell/Theme.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>
#include <memory>
#include <typeinfo>

namespace {

int& refreshIntervalMs()
{
    static int interval = 60 * 1000;
    return interval;
}

std::function<void()>& buzzer()
{
    static std::function<void()> play = [] { Commons::playBuzzer(); };
    return play;
}

QString totalText(const std::optional<qint64>& value)
{
    // A total the answer leaves out or null shows a dash rather than a misleading 0.
    return value ? QString::number(*value) : QStringLiteral("-");
}

// Gives the focus to the first control of `view` a Tab would reach; false when it has none yet.
bool focusFirstControl(QWidget* view)
{
    if (!view)
        return false;
    for (QWidget* w = view->nextInFocusChain(); w && w != view; w = w->nextInFocusChain())
        if (view->isAncestorOf(w) && w->isVisibleTo(view) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)
            && !w->focusProxy()) {
            w->setFocus(Qt::OtherFocusReason);
            return true;
        }
    return false;
}

// A screen that is still loading has no control yet: the focus waits on the screen and moves
// to its first field or list once that shows, unless the operator took it elsewhere meanwhile.
void focusFirstControlWhenShown(QWidget* view)
{
    if (!view || focusFirstControl(view))
        return;
    view->setFocus(Qt::OtherFocusReason);
    auto* retry = new QTimer(view);
    retry->setInterval(50);
    auto tries = std::make_shared<int>(0);
    QObject::connect(retry, &QTimer::timeout, view, [view, retry, tries] {
        const bool waiting = QApplication::focusWidget() == view || !QApplication::focusWidget();
        if (!waiting || focusFirstControl(view) || ++*tries > 600)
            retry->deleteLater();
    });
    retry->start();
}

} // namespace

void MainScreen::setRefreshIntervalMs(int milliseconds)
{
    refreshIntervalMs() = milliseconds;
}
void MainScreen::setBuzzer(std::function<void()> play)
{
    buzzer() = play ? std::move(play) : [] { Commons::playBuzzer(); };
}

MainScreen::MainScreen(QWidget* parent)
    : QWidget(parent)
    , m_controller(ControllerRegistry::findOrPut<MainScreenController>())
    , m_poll(std::make_shared<NotificationPoll>())
{
    setObjectName(QStringLiteral("MainScreen"));
    setAutoFillBackground(true);
    QPalette page = palette();
    page.setColor(QPalette::Window, Theme::background);
    setPalette(page);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(24);

    m_leftMenu = new LeftMenu(this);
    row->addWidget(m_leftMenu, 3);
    connect(m_leftMenu, &LeftMenu::optionClicked, this, &MainScreen::onOptionClick);
    connect(m_leftMenu, &LeftMenu::logoutClicked, this, &MainScreen::logout);

    m_right = new QStackedWidget(this);
    row->addWidget(m_right, 12);
    m_dashboard = new DashboardView(
        m_texts, [this] { showAttendanceQRDialog(); }, m_right);
    m_right->addWidget(m_dashboard);

    auto* section = new QWidget(m_right);
    auto* sectionColumn = new QVBoxLayout(section);
    sectionColumn->setContentsMargins(0, 0, 0, 0);
    sectionColumn->setSpacing(0);
    m_topBar = new TopBar(section);
    sectionColumn->addWidget(m_topBar, 1);
    auto* host = new QWidget(section);
    host->setObjectName(QStringLiteral("rightSideViewHost"));
    m_viewHost = new QVBoxLayout(host);
    m_viewHost->setContentsMargins(0, 0, 0, 0);
    sectionColumn->addWidget(host, 9);
    m_right->addWidget(section);

    m_menuIndex.subscribe(this, [this](int index) {
        m_leftMenu->setSelectedIndex(index);
        showRightSide();
    });
}

MainScreen::~MainScreen()
{
    stopTimer();
}

bool MainScreen::isDashboardShown() const
{
    return m_right->currentWidget() == m_dashboard;
}

void MainScreen::showRightSide()
{
    m_right->setCurrentIndex(m_menuIndex.value() == 0 ? 0 : 1);
}

std::function<void(QWidget*)> MainScreen::rightSideViewUpdater()
{
    return [self = QPointer<MainScreen>(this)](QWidget* view) {
        if (self)
            self->updateRightSideView(view);
        else
            delete view;
    };
}

void MainScreen::updateRightSideView(QWidget* view)
{
    QPointer<QWidget> old = m_rightSideView;
    m_rightSideView = view;
    if (view) {
        m_viewHost->addWidget(view);
        view->show();
    }
    if (old && old != view) {
        // The focus sat in the view that goes (the tile just pressed): it moves on into the new
        // view, not round the focus chain to the first menu entry, which would then be ringed as
        // if chosen beside the selected one.
        QWidget* focus = QApplication::focusWidget();
        if (focus && old->isAncestorOf(focus))
            focusFirstControlWhenShown(view);
        // The old view may be the section menu whose tile is calling us: let it finish first.
        old->hide();
        m_viewHost->removeWidget(old);
        old->deleteLater();
    }
}

void MainScreen::onOptionClick(int index)
{
    const LeftMenu::Item* item = LeftMenu::item(index);
    if (!item)
        return;
    // Entries for the super-admin are not only hidden: they cannot be selected by anyone else.
    if (item->superAdminOnly && !Commons::isSuperAdmin())
        return;
    if (index != 0) {
        QWidget* view = nullptr;
        try {
            const auto update = rightSideViewUpdater();
            switch (index) {
            case 1:
            case 2:
            case 3:
            case 4:
            case 5:
            case 6: view = Navigator::instance().sectionMenu(index, update); break;
            case 7: view = new Notifications; break;
            case 8: view = new ContactUsScreen; break;
            case 9: view = new SettingsScreen; break;
            default: return;
            }
        } catch (const std::exception& error) {
            // The frame stays as it was.
            FailureReporter::log(QStringLiteral("onOptionClick"), error);
            return;
        }
        if (!view)
            return;
        Commons::headingText().set(item->heading);
        updateRightSideView(view);
    }
    if (m_menuIndex.value() != index)
        m_menuIndex.set(index);
    else
        showRightSide();
}

void MainScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_setUpDone && !m_loggedOut) {
        m_setUpDone = true;
        setUp();
    }
}

void MainScreen::setUp()
{
    runDashboardData();
    getCurrentWeekDates();
    getNotificationsInfo();
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("refreshTimer"));
    m_timer->setInterval(refreshIntervalMs());
    connect(m_timer, &QTimer::timeout, this, &MainScreen::refreshTick);
    m_timer->start();
}

void MainScreen::refreshTick()
{
    if (m_loggedOut)
        return;
    // Both are started here; their requests overlap.
    getNotificationsInfo();
    runDashboardData();
}

void MainScreen::stopTimer()
{
    if (m_timer) {
        m_timer->stop();
        delete m_timer;
    }
    m_timer = nullptr;
}

QCoro::Task<void> MainScreen::runDashboardData()
{
    QPointer<MainScreen> self(this);
    const std::shared_ptr<MainScreenController> controller = m_controller;
    try {
        const std::optional<DashboardData> result = co_await controller->runDashBoardApi();
        if (!self || !result)
            co_return;
        m_lastData = result;
        m_texts.presentToday.set(totalText(result->total_students_present));
        m_texts.totalMembers.set(totalText(result->total_students));
        m_texts.addedThisMonth.set(totalText(result->added_this_month));
        m_texts.totalAdmins.set(totalText(result->total_admins));
        if (!result->qr_Data)
            throw std::runtime_error("the dashboard answer has no \"qr_Data\"");
        m_texts.androidLink.set(result->qr_Data->android_app_link.value_or(QString()));
        m_texts.iosLink.set(result->qr_Data->ios_app_link.value_or(QString()));
    } catch (const std::exception& error) {
        DiagnosticLog::print(QStringLiteral("❌ ERROR in runDashboardData: ") + FailureReporter::causeText(error));
        DiagnosticLog::print(QStringLiteral("STACKTRACE:\n")
                             + QStringLiteral("  %1 caught in MainScreen::runDashboardData")
                                   .arg(QString::fromLatin1(typeid(error).name())));
    }
}

QList<QDate> MainScreen::weekOf(const QDateTime& now)
{
    // Calendar days rather than 24-hour steps: across a daylight-saving change a fixed number of
    // hours can land on the neighbouring day.
    const QDate today = now.date();
    const QDate monday = today.addDays(-(today.dayOfWeek() - 1));
    QList<QDate> week;
    for (int i = 0; i < 7; ++i)
        week.append(monday.addDays(i));
    return week;
}

QList<QDate> MainScreen::getCurrentWeekDates(const QDateTime& now)
{
    m_weekDates = weekOf(now);
    m_todayDay = now.date().day();
    m_dashboard->weekBand()->setWeek(m_weekDates, m_todayDay);
    return m_weekDates;
}

QString MainScreen::getCurrentWeekDayName(int index)
{
    return MonthLists::weekdayShort(index);
}

QString MainScreen::getCurrentMonthName(int index)
{
    return MonthLists::dashboardMonthName(index);
}

void MainScreen::showAttendanceQRDialog()
{
    AttendanceQrDialog::open(Navigator::instance().window());
}

QCoro::Task<void> MainScreen::getNotificationsInfo()
{
    QPointer<MainScreen> self(this);
    // Kept alive by this frame, so an answer that arrives after the screen is gone is harmless.
    const std::shared_ptr<MainScreenController> controller = m_controller;
    const std::shared_ptr<NotificationPoll> poll = m_poll;
    try {
        const bool announce = co_await poll->run(*controller);
        if (self && !self->m_loggedOut) {
            if (announce)
                self->showNewNotificationDialog();
            self->update();
        }
    } catch (const std::exception& error) {
        DiagnosticLog::print(QStringLiteral("Error in getNotificationsInfo: ") + FailureReporter::causeText(error));
    }
}

void MainScreen::showNewNotificationDialog()
{
    buzzer()();
    auto* dialog = DialogBuilder::message(Navigator::instance().window(), QStringLiteral("New Notification"),
                                          QStringLiteral("New Notification has been Received, please check."));
    dialog->setObjectName(QStringLiteral("newNotificationDialog"));
    if (auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("dialogOk"))) {
        ok->setText(QStringLiteral("OK"));
        ok->setAccessibleName(QStringLiteral("OK"));
    }
    dialog->open();
}

void MainScreen::logout()
{
    if (m_loggedOut)
        return;
    // An admin left in the box would be signed in again at the next start: stay and say why.
    const StoreResult cleared = Dbfunctions::clearAllAdmins();
    if (!cleared) {
        Commons::showCommonDialog(QStringLiteral("Error"), QStringLiteral("Logout failed: ") + cleared.error);
        return;
    }
    m_loggedOut = true;
    m_poll->cancel();
    stopTimer();
    Navigator::instance().go(Navigator::Destination::AdminSignIn, Navigator::Transition::SlideFromRight);
}
