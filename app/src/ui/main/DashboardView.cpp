/*
 * Builds the Overview band by band. It stacks a header (gym name, greeting with role, admin card),
 * the week band, a row of four totals cards and the apps card, with vertical stretch factors 2, 2,
 * 3 and 3. The totals and app links are bound by reference to Observables in the caller's
 * DashboardTexts. Gym name, admin name and role are read from Commons once, at construction, so
 * they do not change afterwards.
 */
#include "ui/main/DashboardView.h"

#include "core/Commons.h"
#include "ui/main/AppsCard.h"
#include "ui/main/TotalsCard.h"
#include "ui/main/WeekBand.h"
#include "ui/shell/Theme.h"
#include "ui/widgets/AdminCard.h"
#include "ui/widgets/HeadingTextW700.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QLabel* text(QWidget* parent, const QString& content, qreal size, int weight, const char* tone, const char* name)
{
    auto* label = new QLabel(content, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(Theme::font(size, weight));
    Theme::mark(label, "tone", QLatin1String(tone));
    return label;
}

} // namespace

DashboardView::DashboardView(DashboardTexts& texts, std::function<void()> onAttendanceQr, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("dashboardView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 16, 24, 24);
    column->setSpacing(16);

    // Header: gym name and greeting on the left, the admin card on the right.
    auto* header = new QWidget(this);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    auto* greeting = new QVBoxLayout;
    greeting->setSpacing(2);
    greeting->addStretch();
    // Without a subscriber, the gym heading is left empty instead of reading
    // Commons::subscriber().
    const QString gymName = Commons::hasSubscriber() ? Commons::subscriber().gym_name : QString();
    auto* gym = new HeadingTextW700(gymName, false, 27, Theme::black.rgba(), header);
    gym->setObjectName(QStringLiteral("gymName"));
    greeting->addWidget(gym);
    auto* hey = new QHBoxLayout;
    hey->setSpacing(0);
    hey->addWidget(text(header, QStringLiteral("Hey"), 20, 600, "black", "heyText"));
    // With no admin signed in, a default-constructed Admin is used, so its name field supplies the
    // greeting.
    const Admin admin = Commons::hasAdmin() ? Commons::admin() : Admin{};
    // The label holds ", " followed by the name, so greetingName() returns the comma and space
    // too.
    m_name = text(header, QStringLiteral(", ") + AdminCard::shown(admin.name), 20, 600, "accent", "greetingName");
    hey->addWidget(m_name);
    hey->addSpacing(8);
    // The role is fixed here from Commons::isSuperAdmin(). A later change of role does not update
    // it.
    m_role = text(header, Commons::isSuperAdmin() ? QStringLiteral("(Super-Admin)") : QStringLiteral("(Admin)"), 13,
                  600, "caption", "roleText");
    hey->addWidget(m_role, 0, Qt::AlignVCenter);
    hey->addStretch();
    greeting->addLayout(hey);
    greeting->addStretch();
    headerRow->addLayout(greeting, 1);
    m_adminCard = new AdminCard(header);
    headerRow->addWidget(m_adminCard, 0, Qt::AlignVCenter);
    // The header takes stretch 2 of the column's total of 10.
    column->addWidget(header, 2);

    m_week = new WeekBand(this);
    column->addWidget(m_week, 2);

    auto* totals = new QWidget(this);
    auto* totalsRow = new QHBoxLayout(totals);
    totalsRow->setContentsMargins(0, 0, 0, 0);
    totalsRow->setSpacing(16);
    const QString icons = QStringLiteral("lib/assets/icons/");
    // Each card gets its title, icon, caption and one Observable from `texts`. The same icon file
    // is used for both member cards.
    m_totals = {
        new TotalsCard(QStringLiteral("Today Present"), icons + "totalPresentIcon.svg",
                       QStringLiteral("Marked Attendance"), texts.presentToday, totals),
        new TotalsCard(QStringLiteral("Total Members"), icons + "totalTrainersIcon.svg",
                       QStringLiteral("Active Members"), texts.totalMembers, totals),
        new TotalsCard(QStringLiteral("New Members"), icons + "totalTrainersIcon.svg",
                       QStringLiteral(" Members Added this Month"), texts.addedThisMonth, totals),
        new TotalsCard(QStringLiteral("Total Admins"), icons + "totalMembersIcon.svg", QStringLiteral("Admins"),
                       texts.totalAdmins, totals),
    };
    // Equal stretch of 1 gives the four cards the same share of the row's width.
    for (auto* card : m_totals)
        totalsRow->addWidget(card, 1);
    column->addWidget(totals, 3);

    // The attendance callback is moved on to the apps card, which calls it when its button is
    // clicked.
    m_apps = new AppsCard(texts.androidLink, texts.iosLink, std::move(onAttendanceQr), this);
    column->addWidget(m_apps, 3);
}

// Both getters read the labels' current text back.
QString DashboardView::greetingName() const
{
    return m_name->text();
}
QString DashboardView::roleText() const
{
    return m_role->text();
}
