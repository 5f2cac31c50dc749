/*
 * Builds the members page: a centred row of two checkable tab buttons above a content area. The
 * selected tab is an observable string, "0" or "1". Its subscriber restyles both buttons, setting
 * checked state and white or grey icons, and replaces the content widget, so every tab change goes
 * through setting that value.
 */
#include "ui/members/AddNewStudent.h"

#include "ui/members/AddNewMember.h"
#include "ui/members/ShowMembers.h"
#include "ui/shell/Theme.h"
#include "ui/widgets/PageTab.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {

// Creates a PageTab, returned as a QPushButton, with a 50 px fixed height, a 16 pt medium font and
// 24 px icons.
QPushButton* tabButton(QWidget* parent, const QString& text, const QString& name)
{
    auto* button = new PageTab(text, parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedHeight(50);
    button->setFont(Theme::font(16, 500));
    button->setIconSize(QSize(24, 24));
    return button;
}

} // namespace

AddNewStudent::AddNewStudent(const QString& initialTab, QWidget* parent)
    : QWidget(parent)
    , m_initialTab(initialTab)
    , m_selectedTab(initialTab)
{
    setObjectName(QStringLiteral("AddNewStudent"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 16, 0, 0);
    m_layout->setSpacing(8);
    auto* tabs = new QHBoxLayout;
    tabs->setSpacing(16);
    tabs->addStretch();
    auto* add = tabButton(this, QStringLiteral("Add New Member"), QStringLiteral("addNewMemberTab"));
    auto* view = tabButton(this, QStringLiteral("View Members"), QStringLiteral("viewMembersTab"));
    m_addTab = add;
    m_viewTab = view;
    tabs->addWidget(add);
    tabs->addWidget(view);
    tabs->addStretch();
    m_layout->addLayout(tabs);

    connect(add, &QPushButton::clicked, this, [this] { selectTab(QStringLiteral("0")); });
    connect(view, &QPushButton::clicked, this, [this] { selectTab(QStringLiteral("1")); });
    m_selectedTab.subscribe(this, [this](const QString& tab) {
        // Any tab value other than "0" counts as "View Members".
        const bool adding = tab == QLatin1String("0");
        m_addTab->setChecked(adding);
        m_viewTab->setChecked(!adding);
        m_addTab->setIcon(QIcon(adding ? QStringLiteral(":/lib/assets/icons/addNewMemberIconWhite.svg")
                                       : QStringLiteral(":/lib/assets/icons/addNewMemberIconGray.svg")));
        m_viewTab->setIcon(QIcon(!adding ? QStringLiteral(":/lib/assets/icons/ViewMembersIconWhite.svg")
                                         : QStringLiteral(":/lib/assets/icons/ViewMembersIconGray.svg")));
        showContent(tab);
    });
}

void AddNewStudent::selectTab(const QString& tab)
{
    // Tapping the tab already shown leaves its content (and what was typed) alone.
    if (tab == m_selectedTab.value() && m_content)
        return;
    // Setting the value runs the subscriber above, which restyles the tabs and rebuilds the
    // content.
    m_selectedTab.set(tab);
}

void AddNewStudent::showContent(const QString& tab)
{
    // The old content leaves the layout at once but is deleted later, so a handler still running
    // inside it is not destroyed under itself.
    if (m_content) {
        m_layout->removeWidget(m_content);
        m_content->deleteLater();
    }
    if (tab == QLatin1String("0"))
        m_content = new AddNewMember(this);
    else
        m_content = new ShowMembers(this);
    m_layout->addWidget(m_content, 1);
}

void AddNewStudent::resizeEvent(QResizeEvent* event)
{
    // Each tab button is a quarter of the page wide.
    const int width = qMax(160, event->size().width() / 4);
    m_addTab->setFixedWidth(width);
    m_viewTab->setFixedWidth(width);
    QWidget::resizeEvent(event);
}
