/*
 * Draws a modal layer over a host widget: a veil filling the host with a centred card whose
 * content column callers fill. A process-wide list records open dialogs in the order they opened.
 * open sizes the layer, remembers where focus was, watches application focus changes and tells
 * AccessibleRole. done reverses that, hands focus back and emits finished before close deletes the
 * dialog. While open, focus is held inside the card, Tab cycles through the card's controls, and
 * clicks and keys stop at the layer instead of reaching the screens below.
 */
#include "ui/shell/OverlayDialog.h"

#include "ui/shell/AccessibleRole.h"
#include "ui/shell/Theme.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Every dialog open now, in the order they opened.
QList<QPointer<OverlayDialog>>& openDialogs()
{
    // QPointers, so a deleted dialog shows up as null instead of a dangling pointer.
    static QList<QPointer<OverlayDialog>> list;
    return list;
}

bool canTakeFocus(const QWidget* widget)
{
    // Only widgets reachable by Tab count; a widget with a focus proxy is skipped, as its proxy
    // takes the focus.
    return widget && widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus)
        && !widget->focusProxy();
}

} // namespace

OverlayDialog::OverlayDialog(QWidget* host, const QString& objectName)
    : QWidget(host)
{
    setObjectName(objectName);
    // close() at the end of done deletes the dialog, so a pointer to it is stale once it has
    // finished.
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    // Hidden until open, so building a dialog never covers the host.
    hide();

    auto* outer = new QVBoxLayout(this);
    outer->setAlignment(Qt::AlignCenter);
    m_card = new QWidget(this);
    m_card->setObjectName(objectName + QStringLiteral("Card"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    // Screen readers announce the card as a dialog with its title (name) and message (description).
    AccessibleRole::set(m_card, QAccessible::Dialog);
    m_card->setAccessibleName(objectName);
    auto* shadow = new QGraphicsDropShadowEffect(m_card);
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 4);
    shadow->setColor(Theme::cardShadow);
    m_card->setGraphicsEffect(shadow);
    outer->addWidget(m_card, 0, Qt::AlignCenter);
    m_content = new QVBoxLayout(m_card);
    // Default look: radius 16, padding 20 at the sides and 25 at top and bottom; callers may call
    // it again.
    setCardStyle(16, 20, 25);

    // Lets eventFilter follow the host's resizes.
    host->installEventFilter(this);
}

OverlayDialog::~OverlayDialog()
{
    // Also covers a dialog deleted while still open, for example with its host; entries for
    // dialogs already gone are pruned too.
    openDialogs().removeAll(QPointer<OverlayDialog>(this));
    openDialogs().removeIf([](const QPointer<OverlayDialog>& d) { return d.isNull(); });
}

void OverlayDialog::setCardWidth(int width)
{
    m_card->setFixedWidth(width);
}

void OverlayDialog::setCardStyle(int radius, int paddingH, int paddingV)
{
    // The radius is each dialog's own; the colour comes from the application style sheet.
    Theme::mark(m_card, "role", QStringLiteral("dialogCard"));
    // Example: object name "messageDialog" and radius 16 give "#messageDialogCard { border-radius:
    // 16px; }".
    m_card->setStyleSheet(QStringLiteral("#%1 { border-radius: %2px; }").arg(m_card->objectName()).arg(radius));
    m_content->setContentsMargins(paddingH, paddingV, paddingH, paddingV);
}

OverlayDialog* OverlayDialog::topmost(const QWidget* window)
{
    const auto& list = openDialogs();
    // Walks from the newest entry back, counting only open dialogs in the same top-level window.
    for (auto it = list.crbegin(); it != list.crend(); ++it)
        if (*it && (*it)->m_open && (*it)->window() == window)
            return *it;
    return nullptr;
}

bool OverlayDialog::holds(const QWidget* widget) const
{
    return widget == this || isAncestorOf(widget);
}

void OverlayDialog::open()
{
    // A second open on an open dialog does nothing.
    if (m_open)
        return;
    if (auto* host = parentWidget())
        setGeometry(host->rect());
    // Read before show and takeFocus move the focus.
    m_returnFocus = QApplication::focusWidget();
    m_open = true;
    openDialogs().append(this);
    show();
    raise();
    // Anything below that takes the focus while this dialog is on top gives it back at once.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { keepFocus(now); });
    AccessibleRole::setModalOpen(this, true);
    takeFocus();
}

QList<QWidget*> OverlayDialog::focusableControls() const
{
    QList<QWidget*> controls;
    // Follows the focus chain from just after the dialog round to the dialog itself, so controls
    // come in tab order.
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (m_card->isAncestorOf(w) && canTakeFocus(w))
            controls.append(w);
    return controls;
}

void OverlayDialog::takeFocus()
{
    // The default focus is used only if it still exists, lies inside the dialog and can take
    // focus; otherwise the first control, or the dialog itself, which has StrongFocus.
    QWidget* target
        = m_defaultFocus && holds(m_defaultFocus) && canTakeFocus(m_defaultFocus) ? m_defaultFocus.data() : nullptr;
    if (!target) {
        const QList<QWidget*> controls = focusableControls();
        target = controls.isEmpty() ? this : controls.first();
    }
    target->setFocus(Qt::TabFocusReason);
}

void OverlayDialog::keepFocus(QWidget* now)
{
    // Ignores a closed dialog, other windows, focus already inside, and the case where another
    // dialog is on top, since that one handles it. The widget that reached for focus is remembered
    // for giveFocusBack.
    if (!m_open || !now || now->window() != window() || holds(now) || topmost(window()) != this)
        return;
    m_wantedFocus = now;
    takeFocus();
}

bool OverlayDialog::focusNextPrevChild(bool next)
{
    // Tab and Shift+Tab go round the card's controls and never leave the dialog.
    const QList<QWidget*> controls = focusableControls();
    if (controls.isEmpty()) {
        setFocus(Qt::OtherFocusReason);
        return true;
    }
    const qsizetype at = controls.indexOf(QApplication::focusWidget());
    // Example with three controls: next from index 2 gives (2 + 1) % 3 = 0, previous from 0 gives
    // (0 + 2) % 3 = 2; from outside the list, next starts at the first and previous at the last.
    qsizetype to = next ? 0 : controls.size() - 1;
    if (at >= 0)
        to = (at + (next ? 1 : controls.size() - 1)) % controls.size();
    controls.at(to)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void OverlayDialog::done(int result)
{
    if (!m_open)
        return;
    m_open = false;
    // Stops watching first, so the focus moves made by hide and giveFocusBack are not pulled back
    // into this dialog.
    disconnect(m_focusWatch);
    hide();
    giveFocusBack();
    // Removed only after giveFocusBack, which needs this dialog's place in the list to find the
    // dialogs above it.
    openDialogs().removeAll(QPointer<OverlayDialog>(this));
    AccessibleRole::setModalOpen(this, false);
    // Emitted before close, so handlers still see a live dialog.
    emit finished(result);
    close();
}

void OverlayDialog::giveFocusBack()
{
    // A dialog that closes under another one hands its return place to those above it whose own
    // return place lay inside it.
    auto& list = openDialogs();
    bool covered = false;
    // Starts just above this dialog; if it is not in the list, indexOf gives -1, i starts at 0 and
    // the loop never runs.
    for (qsizetype i = list.indexOf(QPointer<OverlayDialog>(this)) + 1; i > 0 && i < list.size(); ++i) {
        OverlayDialog* above = list.at(i);
        if (!above || !above->m_open || above->window() != window())
            continue;
        covered = true;
        // Example: focus on button b in A, then B opens over A remembering b; when A closes under
        // B, b goes with it, so B takes A's return place instead.
        if (!above->m_returnFocus || holds(above->m_returnFocus))
            above->m_returnFocus = m_returnFocus;
        if (!above->m_wantedFocus)
            above->m_wantedFocus = m_wantedFocus;
    }
    if (covered)
        return;

    // This dialog is already closed, so topmost gives the next dialog down, if any.
    OverlayDialog* below = topmost(window());
    auto usable = [this, below](QWidget* w) {
        return w && w->window() == window() && !holds(w) && w->isVisible() && w->isEnabled()
            && (!below || below->holds(w));
    };
    if (usable(m_returnFocus))
        m_returnFocus->setFocus(Qt::PopupFocusReason);
    else if (usable(m_wantedFocus))
        m_wantedFocus->setFocus(Qt::PopupFocusReason);
    else if (below)
        below->takeFocus();
}

void OverlayDialog::mousePressEvent(QMouseEvent* event)
{
    // A click on the veil beside the card closes with 0 only when the dialog allows it; the click
    // is accepted either way, so it never reaches the host.
    if (!m_card->geometry().contains(event->position().toPoint()) && m_barrierDismissible)
        done(0);
    event->accept();
}

void OverlayDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Escape is accepted even when it does not close the dialog.
        if (m_escapeCloses)
            done(0);
        event->accept();
        return;
    }
    // Keys nothing in the card wanted stop here: they never reach the screens below.
    event->accept();
}

bool OverlayDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The host's resize keeps the veil the host's size; the event is never consumed here.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void OverlayDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The veil covers the whole host area; the card paints itself above it.
    painter.fillRect(rect(), Theme::dialogVeil);
}
