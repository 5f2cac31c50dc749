#pragma once

#include "core/Feedback.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// A Feedback that shows nothing and keeps every call, in order, for assertions. Installs itself
// on construction (unless told not to) and restores the silent one when destroyed.
class FeedbackRecorder final : public Feedback
{
public:
    enum class Kind { Dialog, Snackbar, ProgressShown, ProgressHidden, Confirm, RecordDialog };

    struct Call
    {
        Kind kind;
        QString title;
        QString message;
        SnackbarStyle style = SnackbarStyle::Default;
        QList<Row> rows; // record dialogs

        // A record dialog's rows as (label, value), in order.
        QList<std::pair<QString, QString>> rowPairs() const;
        // A record dialog's rows as "label=value", in order.
        QStringList rowTexts() const;
        // The value of the first row labelled `label`, or "<absent>" when there is none.
        QString rowValue(const QString& label) const;
    };

    explicit FeedbackRecorder(bool install = true);
    ~FeedbackRecorder() override;

    void showCommonDialog(const QString& title, const QString& message) override;
    void showSnackbar(const QString& title, const QString& message, SnackbarStyle style) override;
    void showProgressDialog() override;
    void hideProgressDialog() override;
    bool isProgressDialogOpen() const override { return m_progressOpen; }
    QCoro::Task<bool> confirm(Confirmation question) override;
    QCoro::Task<void> showRecordDialog(RecordDialog dialog) override;

    // The answers later confirm() calls give, in order; when none is left, `defaultAnswer`.
    void queueConfirmAnswers(const QList<bool>& answers) { m_confirmAnswers += answers; }
    void setDefaultConfirmAnswer(bool answer) { m_defaultAnswer = answer; }
    // When set, showRecordDialog runs the dialog's print action (if any) before it completes.
    void setPressPrint(bool press) { m_pressPrint = press; }

    const QList<Call>& calls() const { return m_calls; }
    QList<Call> calls(Kind kind) const;
    QList<Call> dialogs() const { return calls(Kind::Dialog); }
    QList<Call> snackbars() const { return calls(Kind::Snackbar); }
    // Dialogs and snackbars only (what the user reads), without the progress calls.
    QList<Call> messages() const;
    void clear();

private:
    bool m_installed = false;
    bool m_progressOpen = false;
    bool m_defaultAnswer = true;
    bool m_pressPrint = false;
    QList<bool> m_confirmAnswers;
    QList<Call> m_calls;
};
