/*
 * Builds a white card, centred vertically, with a heading, an intro and three label–value rows
 * whose values come from AppConfig::current() when the screen is constructed. The rows share one
 * width tied to the top-level window. fitRows() applies it on every resize and show, so the rows
 * follow the window rather than this widget.
 */
#include "ui/main/ContactUsScreen.h"

#include "core/AppConfig.h"
#include "ui/shell/AccessibleValueLabel.h"
#include "ui/shell/Theme.h"
#include "ui/widgets/AssetIcon.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Plain-text format makes a configured value containing markup characters show literally instead
// of as rich text.
QLabel* text(QWidget* parent, const QString& content, qreal size, int weight, const char* tone, const QString& name)
{
    auto* label = new QLabel(content, parent);
    label->setObjectName(name);
    label->setFont(Theme::font(size, weight));
    Theme::mark(label, "tone", QLatin1String(tone));
    label->setTextFormat(Qt::PlainText);
    return label;
}

// `name` prefixes the object names. For example, "phone" yields "phoneRow", "phoneLabel" and
// "phoneValue".
QWidget* contactRow(QWidget* parent, const QString& picture, const QString& label, const QString& value, qreal size,
                    const QString& name)
{
    auto* row = new QWidget(parent);
    row->setObjectName(name + QStringLiteral("Row"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 6, 0, 6);
    layout->setSpacing(10);
    // An empty picture path adds no icon, so the director row shows only its label and value.
    if (!picture.isEmpty()) {
        auto* icon = new QLabel(row);
        icon->setFixedSize(32, 32);
        icon->setPixmap(AssetIcon::pixmap(picture, QSize(32, 32), row->devicePixelRatioF()));
        layout->addWidget(icon);
    }
    // The stretch between label and value pushes the value to the row's right edge.
    layout->addWidget(text(row, label, size, 500, "black", name + QStringLiteral("Label")));
    layout->addStretch();
    auto* shown = text(row, value, size, 500, "black", name + QStringLiteral("Value"));
    // The value label is handed to AccessibleValueLabel::set together with its row's label text.
    AccessibleValueLabel::set(shown, label);
    layout->addWidget(shown);
    return row;
}

} // namespace

ContactUsScreen::ContactUsScreen(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ContactUsScreen"));
    const AppConfig& config = AppConfig::current();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 24, 24);
    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("contactCard"));
    Theme::mark(card, "role", QStringLiteral("card"));
    outer->addWidget(card);

    auto* column = new QVBoxLayout(card);
    column->setSpacing(12);
    // This stretch and the one after the rows split the spare height, which centres the block
    // vertically in the card.
    column->addStretch();
    auto* heading
        = text(card, QStringLiteral("Contact Information"), 32, 600, "black", QStringLiteral("contactHeading"));
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    auto* intro
        = text(card, QStringLiteral("For information and any query please reach us out \n we will respond shortly"), 16,
               400, "caption", QStringLiteral("contactIntro"));
    intro->setAlignment(Qt::AlignCenter);
    column->addWidget(intro);
    column->addSpacing(16);
    // The director row uses size 20 and the phone and e-mail rows use 16.
    m_rows = {
        contactRow(card, QString(), QStringLiteral("Managing Director"), config.contactPersonName, 20,
                   QStringLiteral("director")),
        contactRow(card, QStringLiteral("lib/assets/icons/whastapp.png"), QStringLiteral("Phone and Whatsapp"),
                   config.contactPhone, 16, QStringLiteral("phone")),
        contactRow(card, QStringLiteral("lib/assets/icons/email.png"), QStringLiteral("Gmail"), config.contactEmail, 16,
                   QStringLiteral("email")),
    };
    for (auto* row : m_rows)
        column->addWidget(row, 0, Qt::AlignHCenter);
    column->addStretch();
}

void ContactUsScreen::fitRows()
{
    // The width follows the window, not this widget: a 1200-wide window gives 400, and a 900-wide
    // one gives 300, which is raised to the 320 floor.
    for (auto* row : m_rows)
        row->setFixedWidth(qMax(320, window()->width() / 3));
}

void ContactUsScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitRows();
}

void ContactUsScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Showing also refits the rows, so they get the current window's width even when no resize
    // reaches this widget before it appears.
    fitRows();
}
