#include "ui/main/NotificationRow.h"

#include "core/BidiText.h"

#include "ui/shell/Theme.h"
#include "ui/widgets/AssetIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QLabel* text(QWidget* parent, const QString& content, qreal size, int weight, const char* tone, int maxLines,
             const char* name)
{
    auto* label = new QLabel(content, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(Theme::font(size, weight));
    Theme::mark(label, "tone", QLatin1String(tone));
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    // At most `maxLines` lines: the label is capped at that many line heights.
    label->setMaximumHeight(QFontMetrics(label->font()).lineSpacing() * maxLines + 2);
    return label;
}

QLabel* picture(QWidget* parent, const char* path, int side)
{
    auto* label = new QLabel(parent);
    label->setFixedSize(side, side);
    label->setPixmap(AssetIcon::pixmap(QString::fromLatin1(path), QSize(side, side), parent->devicePixelRatioF()));
    return label;
}

} // namespace

NotificationRow::NotificationRow(const Notify& notification, int position, QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("notificationRow%1").arg(position));
    Theme::mark(this, "role", QStringLiteral("notificationRow"));
    Theme::mark(this, "odd", position % 2 == 1 ? QStringLiteral("true") : QStringLiteral("false"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(12);

    // A notification without title or message still gets its row, with empty text there.
    row->addWidget(picture(this, "lib/assets/icons/bellIconpurple.svg", 40), 0, Qt::AlignTop);
    auto* left = new QVBoxLayout;
    left->setSpacing(2);
    // The service names members in its texts ("... has joined the gym."): a name in a
    // right-to-left script must not turn the whole sentence round.
    m_title = text(this, BidiText::leftToRight(notification.title.value_or(QString())), 16, 600, "accent", 2,
                   "notificationTitle");
    m_message = text(this, BidiText::leftToRight(notification.message.value_or(QString())), 14, 500, "black", 4,
                     "notificationMessage");
    left->addWidget(m_title);
    left->addWidget(m_message);
    row->addLayout(left, 1);

    row->addWidget(picture(this, "lib/assets/icons/timeIconpurple.svg", 26), 0, Qt::AlignTop);
    auto* right = new QVBoxLayout;
    right->setSpacing(2);
    m_date = text(this, notification.datePart(), 13, 500, "black", 2, "notificationDate");
    m_time = text(this, notification.timePart(), 13, 400, "caption", 4, "notificationTime");
    m_date->setMinimumWidth(110);
    right->addWidget(m_date);
    right->addWidget(m_time);
    // Held at the top without a stretch: a stretch would make the row grow with the list's
    // free height, one notification filling the whole list.
    row->addLayout(right);
    row->setAlignment(right, Qt::AlignTop);

    setAccessibleName(m_title->text());
    setAccessibleDescription(m_message->text() + QLatin1Char(' ') + notification.date_time.value_or(QString()));
}

QString NotificationRow::titleText() const
{
    return m_title->text();
}
QString NotificationRow::messageText() const
{
    return m_message->text();
}
QString NotificationRow::dateText() const
{
    return m_date->text();
}
QString NotificationRow::timeText() const
{
    return m_time->text();
}
