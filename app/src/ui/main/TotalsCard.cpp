/*
 * Lays out a framed card as a column. The picture and the wrapping title form the header row, the
 * large value sits centred between two stretches, and a wrapping caption is at the bottom. The
 * constructor subscribes to the given observable, so each change sets the value text and rebuilds
 * the accessible description as value, a space, then caption. The title is the accessible name,
 * and the three getters read the labels back as shown.
 */
#include "ui/main/TotalsCard.h"

#include "ui/shell/Theme.h"
#include "ui/widgets/AssetIcon.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TotalsCard::TotalsCard(const QString& title, const QString& picture, const QString& caption, Observable<QString>& value,
                       QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("totalsCard"));
    Theme::mark(this, "role", QStringLiteral("card"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 12);
    column->setSpacing(0);

    auto* head = new QHBoxLayout;
    head->setSpacing(10);
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("totalsPicture"));
    // The pixmap is rendered at the widget's device pixel ratio, so the 34 by 34 picture stays
    // sharp on high-density screens.
    icon->setPixmap(AssetIcon::pixmap(picture, QSize(34, 34), devicePixelRatioF()));
    icon->setFixedSize(34, 34);
    head->addWidget(icon);
    m_title = new QLabel(title, this);
    m_title->setObjectName(QStringLiteral("totalsTitle"));
    m_title->setFont(Theme::font(16, 600));
    Theme::mark(m_title, "tone", QStringLiteral("black"));
    // On narrow windows the title and caption take a second line rather than being cut.
    m_title->setWordWrap(true);
    // This reserves two lines of the title font's line spacing, so a title that wraps to a second
    // line does not change the card's height.
    m_title->setMinimumHeight(2 * QFontMetrics(m_title->font()).lineSpacing());
    head->addWidget(m_title, 1);
    column->addLayout(head);

    // The stretches above and below the value keep it centred vertically in whatever height the
    // card is given.
    column->addStretch();
    m_value = new QLabel(this);
    m_value->setObjectName(QStringLiteral("totalsValue"));
    m_value->setFont(Theme::font(34, 700));
    m_value->setAlignment(Qt::AlignCenter);
    Theme::mark(m_value, "tone", QStringLiteral("black"));
    column->addWidget(m_value);
    column->addStretch();

    m_caption = new QLabel(caption, this);
    m_caption->setObjectName(QStringLiteral("totalsCaption"));
    m_caption->setFont(Theme::font(13.5, 400));
    m_caption->setAlignment(Qt::AlignCenter);
    Theme::mark(m_caption, "tone", QStringLiteral("caption"));
    m_caption->setWordWrap(true);
    // Every card keeps room for a caption of two lines, so the four values stay in one line
    // whether a caption wraps or not.
    m_caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_caption->setMinimumHeight(2 * QFontMetrics(m_caption->font()).lineSpacing() + 2);
    column->addWidget(m_caption);

    setAccessibleName(title);
    value.subscribe(this, [this](const QString& text) {
        m_value->setText(text);
        setAccessibleDescription(text + QLatin1Char(' ') + m_caption->text());
    });
}

QString TotalsCard::titleText() const
{
    return m_title->text();
}
QString TotalsCard::valueText() const
{
    return m_value->text();
}
QString TotalsCard::captionText() const
{
    return m_caption->text();
}
