#include "ui/shell/WidgetFeedback.h"

#include "core/BidiText.h"

#include "ui/shell/CupertinoProgressDialog.h"
#include "ui/shell/DialogBuilder.h"
#include "ui/shell/Navigator.h"
#include "ui/shell/OverlayDialog.h"
#include "ui/shell/Snackbar.h"

#include <QCoro/QCoroSignal>
#include <QPushButton>
#include <QVBoxLayout>

QWidget* WidgetFeedback::host() const
{
    return Navigator::instance().window();
}

void WidgetFeedback::track(OverlayDialog* dialog)
{
    // Closed dialogs delete themselves; their guards turn null and are dropped here.
    m_dialogs.removeIf([](const QPointer<OverlayDialog>& d) { return d.isNull(); });
    m_dialogs.append(dialog);
    dialog->open();
    raiseSnackbar();
}

void WidgetFeedback::dismissSnackbar()
{
    if (m_snackbar)
        m_snackbar->close();
    m_snackbar.clear();
}

void WidgetFeedback::raiseSnackbar()
{
    if (m_snackbar)
        m_snackbar->raise();
}

QList<OverlayDialog*> WidgetFeedback::openDialogs() const
{
    QList<OverlayDialog*> open;
    for (const auto& dialog : m_dialogs)
        if (dialog && dialog->isOpen())
            open.append(dialog);
    return open;
}

void WidgetFeedback::showCommonDialog(const QString& title, const QString& message)
{
    // A refusal still showing from an earlier check is out of date once something newer speaks.
    dismissSnackbar();
    // Messages may start with a member's name in a right-to-left script; the desk reads left to right.
    track(DialogBuilder::message(host(), BidiText::leftToRight(title), BidiText::leftToRight(message)));
}

void WidgetFeedback::showSnackbar(const QString& title, const QString& message, SnackbarStyle style)
{
    // A new snackbar replaces the one showing, as a desk user expects of transient bars.
    dismissSnackbar();
    m_snackbar = new Snackbar(host(), BidiText::leftToRight(title), BidiText::leftToRight(message), style);
    m_snackbar->open();
}

void WidgetFeedback::showProgressDialog()
{
    if (m_progress && m_progress->isOpen())
        return;
    auto* dialog = new OverlayDialog(host(), QStringLiteral("progressDialog"));
    dialog->setBarrierDismissible(false);
    dialog->setEscapeCloses(false);
    dialog->setCardStyle(12, 0, 0);
    dialog->card()->setAccessibleName(QStringLiteral("Please Wait"));
    dialog->content()->addWidget(new CupertinoProgressDialog(QStringLiteral("Please Wait"), dialog->card()));
    m_progress = dialog;
    track(dialog);
}

void WidgetFeedback::hideProgressDialog()
{
    if (m_progress && m_progress->isOpen())
        m_progress->done(0);
    m_progress.clear();
}

bool WidgetFeedback::isProgressDialogOpen() const
{
    return m_progress && m_progress->isOpen();
}

QCoro::Task<bool> WidgetFeedback::confirm(Confirmation question)
{
    dismissSnackbar();
    QPointer<OverlayDialog> dialog = DialogBuilder::confirmation(host(), question);
    track(dialog);
    const int result = co_await qCoro(dialog.data(), &OverlayDialog::finished);
    co_return result == 1;
}

QCoro::Task<void> WidgetFeedback::showRecordDialog(RecordDialog spec)
{
    dismissSnackbar();
    QPushButton* print = nullptr;
    QPointer<OverlayDialog> dialog = DialogBuilder::record(host(), spec, &print);
    if (print) {
        auto onPrint = spec.onPrint;
        QObject::connect(print, &QPushButton::clicked, dialog, [onPrint, print]() {
            // The dialog stays while printing; pressing twice does not start two documents.
            QPointer<QPushButton> button = print;
            button->setEnabled(false);
            [](std::function<QCoro::Task<void>()> run, QPointer<QPushButton> button) -> QCoro::Task<void> {
                co_await run();
                if (button)
                    button->setEnabled(true);
            }(onPrint, button);
        });
    }
    track(dialog);
    co_await qCoro(dialog.data(), &OverlayDialog::finished);
}

Snackbar* WidgetFeedback::currentSnackbar() const
{
    return m_snackbar;
}
