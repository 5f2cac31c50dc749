/*
 * Builds a self-closing alert bar as a child of the host widget. The constructor tags it by tone,
 * lays out a bold title over a wrapped message, wires a single-shot timer to close() and starts
 * watching the host. open() places, shows and raises the bar, announces it to assistive technology
 * and starts the timer, while place() runs again on every host resize. Because the bar deletes
 * itself on close, anything holding it must use a guarded pointer.
 */
#include "ui/shell/Snackbar.h"

#include "ui/shell/AccessibleRole.h"
#include "ui/shell/Theme.h"

#include <QAccessible>

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

Snackbar::Snackbar(QWidget* host, const QString& title, const QString& message, Feedback::SnackbarStyle style)
    : QWidget(host)
    , m_title(title)
    , m_message(message)
    , m_style(style)
{
    setObjectName(QStringLiteral("snackbar"));
    // Whether the timer or a caller closes the bar, it is freed, so a later call through a raw
    // pointer would reach a deleted object.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_StyledBackground);
    // An alert: screen readers speak its title and message as it appears.
    AccessibleRole::set(this, QAccessible::AlertMessage);
    setAccessibleName(title);
    setAccessibleDescription(message);

    // Only Error and Success get a tone; any other style keeps the #snackbar rule's grey
    // background.
    if (style == Feedback::SnackbarStyle::Error)
        Theme::mark(this, "tone", QStringLiteral("error"));
    else if (style == Feedback::SnackbarStyle::Success)
        Theme::mark(this, "tone", QStringLiteral("success"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 12, 20, 12);
    layout->setSpacing(2);
    auto* titleLabel = new QLabel(title, this);
    titleLabel->setObjectName(QStringLiteral("snackbarTitle"));
    titleLabel->setFont(Theme::font(15, 600));
    auto* messageLabel = new QLabel(message, this);
    messageLabel->setObjectName(QStringLiteral("snackbarMessage"));
    messageLabel->setFont(Theme::font(14, 400));
    messageLabel->setWordWrap(true);
    layout->addWidget(titleLabel);
    layout->addWidget(messageLabel);

    m_timer.setSingleShot(true);
    // close() rather than hide(), so the delete-on-close attribute frees the bar when the time
    // runs out.
    connect(&m_timer, &QTimer::timeout, this, &QWidget::close);
    // Without this, a resized window would leave the bar off-centre or below the visible area.
    host->installEventFilter(this);
}

void Snackbar::open(int durationMs)
{
    // Placing before show() means the first frame is already at its final size and spot.
    place();
    show();
    // Puts it above sibling widgets shown earlier, including overlay dialogs opened before it.
    raise();
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    // Calling open() again restarts the countdown rather than adding time.
    m_timer.start(durationMs);
}

void Snackbar::place()
{
    const QWidget* host = parentWidget();
    // 40 px narrower than the host, capped at 720: a 600 px host gives 560, a 1000 px host gives
    // 720.
    const int width = qMin(host->width() - 40, 720);
    setFixedWidth(width);
    // With the width fixed, this sets the height the wrapped message needs.
    adjustSize();
    // Centred across, bottom edge 24 px above the host's: host 1000x700 and bar 720x60 give x 140,
    // y 616.
    move((host->width() - width) / 2, host->height() - height() - 24);
}

bool Snackbar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    // The event is passed on unchanged; the filter only watches.
    return QWidget::eventFilter(watched, event);
}
