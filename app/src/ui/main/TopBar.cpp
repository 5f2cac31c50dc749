/*
 * Builds one row: the heading label takes all spare width and the admin card keeps its natural
 * size, centred vertically. The label follows the shared heading observable.
 */
#include "ui/main/TopBar.h"

#include "core/Commons.h"
#include "ui/shell/Theme.h"
#include "ui/widgets/AdminCard.h"
#include "ui/widgets/HeadingTextW600.h"

#include <QHBoxLayout>

TopBar::TopBar(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("topBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 8, 24, 8);
    m_heading = new HeadingTextW600(QString(), false, 24, Theme::black.rgba(), this);
    m_heading->setObjectName(QStringLiteral("headingText"));
    row->addWidget(m_heading, 1);
    m_card = new AdminCard(this);
    row->addWidget(m_card, 0, Qt::AlignVCenter);
    // Each new heading sets both the visible text and the accessible name, so screen readers hear
    // the current section.
    Commons::headingText().subscribe(this, [this](const QString& text) {
        m_heading->setText(text);
        m_heading->setAccessibleName(text);
    });
}

QString TopBar::headingText() const
{
    return m_heading->text();
}
