#include "ui/shell/OverlayDialog.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

OverlayDialog::OverlayDialog(QWidget* host, const QString& objectName)
    : QWidget(host)
{
    setObjectName(objectName);
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    hide();

    auto* outer = new QVBoxLayout(this);
    outer->setAlignment(Qt::AlignCenter);
    m_card = new QWidget(this);
    m_card->setObjectName(objectName + QStringLiteral("Card"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    m_card->setAccessibleName(objectName);
    auto* shadow = new QGraphicsDropShadowEffect(m_card);
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 4);
    shadow->setColor(QColor(0, 0, 0, 60));
    m_card->setGraphicsEffect(shadow);
    outer->addWidget(m_card, 0, Qt::AlignCenter);
    m_content = new QVBoxLayout(m_card);
    setCardStyle(16, 20, 25);

    host->installEventFilter(this);
}

void OverlayDialog::setCardWidth(int width)
{
    m_card->setFixedWidth(width);
}

void OverlayDialog::setCardStyle(int radius, int paddingH, int paddingV)
{
    m_card->setStyleSheet(QStringLiteral("#%1 { background: white; border-radius: %2px; }")
                              .arg(m_card->objectName())
                              .arg(radius));
    m_content->setContentsMargins(paddingH, paddingV, paddingH, paddingV);
}

void OverlayDialog::open()
{
    if (auto* host = parentWidget())
        setGeometry(host->rect());
    m_open = true;
    show();
    raise();
    setFocus(Qt::PopupFocusReason);
    if (auto* first = m_card->nextInFocusChain(); first && m_card->isAncestorOf(first))
        first->setFocus(Qt::TabFocusReason);
}

void OverlayDialog::done(int result)
{
    if (!m_open)
        return;
    m_open = false;
    hide();
    emit finished(result);
    close();
}

void OverlayDialog::mousePressEvent(QMouseEvent* event)
{
    if (!m_card->geometry().contains(event->position().toPoint()) && m_barrierDismissible)
        done(0);
    event->accept();
}

void OverlayDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        if (m_escapeCloses)
            done(0);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool OverlayDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void OverlayDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 100));
}
