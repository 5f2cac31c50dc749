/*
 * A small frame with the notification bell, a one-pixel divider and the signed-in admin's name
 * above the user name. The constructor builds the row and calls refresh, so the labels are filled
 * at creation. Afterwards they change only when refresh is called again, which reads the admin
 * from Commons.
 */
#include "ui/widgets/AdminCard.h"

#include "core/Commons.h"
#include "ui/shell/Theme.h"
#include "ui/widgets/NotificatnIconWithBadget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// An empty optional or "" gives "N/A"; "admin1" stays "admin1".
QString AdminCard::shown(const std::optional<QString>& field)
{
    return field && !field->isEmpty() ? *field : QStringLiteral("N/A");
}

AdminCard::AdminCard(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("adminCard"));
    // Maximum horizontally, so the card never grows beyond its natural width; fixed in height.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 18, 8);
    row->setSpacing(12);

    // Tapping the bell does nothing here: the notifications have their own menu entry.
    m_bell = new NotificatnIconWithBadget([] {}, this);
    row->addWidget(m_bell, 0, Qt::AlignVCenter);

    auto* divider = new QFrame(this);
    divider->setObjectName(QStringLiteral("adminCardDivider"));
    // A bare QFrame of 1×32 that shows as a vertical line through its object name in the style
    // sheet.
    divider->setFixedSize(1, 32);
    row->addWidget(divider, 0, Qt::AlignVCenter);

    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    // The labels start empty; refresh at the end of the constructor fills them.
    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("adminName"));
    m_name->setFont(Theme::font(14, 500));
    Theme::mark(m_name, "tone", QStringLiteral("accent"));
    m_username = new QLabel(this);
    m_username->setObjectName(QStringLiteral("adminUsername"));
    m_username->setFont(Theme::font(12, 400));
    Theme::mark(m_username, "tone", QStringLiteral("black"));
    column->addWidget(m_name);
    column->addWidget(m_username);
    row->addLayout(column);
    refresh();
}

void AdminCard::refresh()
{
    // Commons::admin() is only called when hasAdmin() is true; otherwise a default-constructed
    // Admin is shown.
    const Admin admin = Commons::hasAdmin() ? Commons::admin() : Admin{};
    m_name->setText(shown(admin.name));
    m_username->setText(shown(admin.username));
}

QString AdminCard::nameText() const
{
    return m_name->text();
}
QString AdminCard::usernameText() const
{
    return m_username->text();
}
