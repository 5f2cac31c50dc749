/*
 * Builds the notifications page: a card whose stacked layout switches between a spinner page and a
 * list page, driven by m_loading, with a "Clear All" button below it. The first showEvent starts
 * load(), which awaits the controller, reverses the service's list so the newest comes first,
 * updates the count and rebuilds the rows. clearAll() asks for confirmation, then the controller's
 * clear, and empties the local list only when both succeed. Both coroutines keep a QPointer to the
 * page and their own copy of the controller pointer, so after an await they stop if the page has
 * been deleted.
 */
#include "ui/main/Notifications.h"

#include "controllers/NotificationscCntroller.h"
#include "core/Commons.h"
#include "core/ConfirmThenAct.h"
#include "core/ControllerRegistry.h"
#include "core/Feedback.h"
#include "ui/main/NotificationRow.h"
#include "ui/shell/Theme.h"
#include "ui/widgets/LoadingSpinner.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>

Notifications::Notifications(QWidget* parent)
    : QWidget(parent)
    , m_controller(ControllerRegistry::findOrPut<NotificationscCntroller>())
{
    setObjectName(QStringLiteral("Notifications"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 24, 16);
    column->setSpacing(12);

    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("notificationsCard"));
    Theme::mark(card, "role", QStringLiteral("card"));
    // The stretch factor of 9 against the button's 0 gives the card all of the spare height.
    column->addWidget(card, 9);
    m_state = new QStackedLayout(card);

    // The spinner page is added first (index 0) and the list page second (index 1); the m_loading
    // subscriber depends on this order.
    m_state->addWidget(LoadingSpinner::page(card));

    auto* listPage = new QWidget(card);
    auto* listColumn = new QVBoxLayout(listPage);
    listColumn->setContentsMargins(16, 12, 16, 16);
    listColumn->setSpacing(8);
    m_recordsFound = new QLabel(listPage);
    m_recordsFound->setObjectName(QStringLiteral("recordsFound"));
    m_recordsFound->setFont(Theme::font(14, 500));
    Theme::mark(m_recordsFound, "tone", QStringLiteral("caption"));
    listColumn->addWidget(m_recordsFound, 0, Qt::AlignRight);
    auto* scroll = new QScrollArea(listPage);
    scroll->setObjectName(QStringLiteral("notificationsList"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    m_listContent = new QWidget;
    m_listContent->setObjectName(QStringLiteral("notificationsListContent"));
    m_rows = new QVBoxLayout(m_listContent);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    // redrawList inserts rows at indices 0 to n-1, ahead of m_empty and this trailing stretch,
    // which keeps the rows packed at the top.
    m_rows->addStretch();
    // An empty list says so instead of leaving a blank card.
    m_empty = new QLabel(QStringLiteral("No Notifications"), m_listContent);
    m_empty->setObjectName(QStringLiteral("noNotifications"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setFont(Theme::font(16, 500));
    Theme::mark(m_empty, "tone", QStringLiteral("muted"));
    m_empty->setMinimumHeight(80);
    m_rows->insertWidget(0, m_empty);
    scroll->setWidget(m_listContent);
    listColumn->addWidget(scroll, 1);
    m_state->addWidget(listPage);

    m_clearAll = new QPushButton(QStringLiteral("Clear All"), this);
    m_clearAll->setObjectName(QStringLiteral("clearAllButton"));
    m_clearAll->setFixedSize(210, 40);
    m_clearAll->setFont(Theme::font(14, 500));
    Theme::makePrimary(m_clearAll);
    column->addWidget(m_clearAll, 0, Qt::AlignHCenter);
    connect(m_clearAll, &QPushButton::clicked, this, [this] { clearAll(); });

    // Loading true shows the spinner page; false shows the list page.
    m_loading.subscribe(this, [this](bool loading) { m_state->setCurrentIndex(loading ? 0 : 1); });
    m_recordCount.subscribe(this, [this](int count) {
        m_recordsFound->setText(QStringLiteral("Records Found: ") + QString::number(count));
    });
}

QString Notifications::recordsFoundText() const
{
    return m_recordsFound->text();
}

QList<NotificationRow*> Notifications::rows() const
{
    // Rows are direct children of m_listContent; m_empty is a plain QLabel, so it is never
    // returned here.
    return m_listContent->findChildren<NotificationRow*>(Qt::FindDirectChildrenOnly);
}

void Notifications::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // showEvent runs on every show, for example after a hide; the flag makes only the first show
    // load the list.
    if (!m_started) {
        m_started = true;
        load();
    }
}

QCoro::Task<void> Notifications::load()
{
    QPointer<Notifications> self(this);
    // The local copy keeps the controller alive for the whole await, even if the page goes away.
    const std::shared_ptr<NotificationscCntroller> controller = m_controller;
    const std::optional<QList<Notify>> result = co_await controller->getAllNotfiLicationsst();
    // A page deleted during the await has nulled the QPointer; touching members after that would
    // use a freed object.
    if (!self)
        co_return;
    if (result) {
        QList<Notify> newestFirst = *result;
        // Example: the service order [A, B, C] becomes [C, B, A].
        std::reverse(newestFirst.begin(), newestFirst.end());
        m_list = newestFirst;
        // The list has been seen: the bell's dot goes, also for an empty list.
        Commons::showNotificationIcon().set(false);
    }
    // A list that could not be read ends the loading too; the failure was already shown.
    m_loading.set(false);
    m_recordCount.set(int(m_list.size()));
    redrawList();
}

void Notifications::redrawList()
{
    // Old rows are removed and deleted before the new ones are built, so no row is ever shown
    // twice.
    for (auto* row : rows()) {
        m_rows->removeWidget(row);
        delete row;
    }
    for (int i = 0; i < m_list.size(); ++i)
        m_rows->insertWidget(i, new NotificationRow(m_list.at(i), i, m_listContent));
    // The "No Notifications" label shows only for an empty list.
    m_empty->setVisible(m_list.isEmpty());
}

QCoro::Task<void> Notifications::clearAll()
{
    QPointer<Notifications> self(this);
    const std::shared_ptr<NotificationscCntroller> controller = m_controller;
    Feedback::Confirmation question = ConfirmThenAct::deletion(
        QStringLiteral("Delete All Notifications"), QStringLiteral("Are you sure to delete All Notifications?"),
        ConfirmThenAct::TapOutside::Cancels, QStringLiteral("Yes"));
    question.destructive = false; // nothing the gym keeps is lost
    const bool confirmed = co_await ConfirmThenAct::confirmed(question);
    if (!self || !confirmed)
        co_return;
    // If the service refuses the clear, the list and count stay as they were.
    const bool cleared = co_await controller->clearAllNotification();
    if (!self || !cleared)
        co_return;
    // Clearing locally sets the count to 0, and redrawList then shows the "No Notifications"
    // label.
    m_list.clear();
    m_recordCount.set(0);
    redrawList();
}
