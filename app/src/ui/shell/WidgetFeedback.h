#pragma once

#include "core/Feedback.h"

#include <QList>
#include <QPointer>

class OverlayDialog;
class Snackbar;
class QWidget;

// Feedback shown with real widgets inside the navigator's window. It knows which of its dialogs
// are open, so the progress indicator can be closed alone while other dialogs lie above it.
class WidgetFeedback final : public Feedback
{
public:
    WidgetFeedback() = default;

    void showCommonDialog(const QString& title, const QString& message) override;
    void showSnackbar(const QString& title, const QString& message, SnackbarStyle style) override;
    void showProgressDialog() override;
    void hideProgressDialog() override;
    bool isProgressDialogOpen() const override;
    QCoro::Task<bool> confirm(Confirmation question) override;
    QCoro::Task<void> showRecordDialog(RecordDialog dialog) override;

    // What is open now, oldest first (for tests and for the screen reader's sake).
    QList<OverlayDialog*> openDialogs() const;
    Snackbar* currentSnackbar() const;

private:
    QWidget* host() const;
    void track(OverlayDialog* dialog);
    void raiseSnackbar();
    void dismissSnackbar();

    QList<QPointer<OverlayDialog>> m_dialogs;
    QPointer<OverlayDialog> m_progress;
    QPointer<Snackbar> m_snackbar;
};
