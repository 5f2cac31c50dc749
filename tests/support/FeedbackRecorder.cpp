/*
 * Stands in for Feedback, recording each call as a Call in arrival order instead of showing
 * anything. Confirmations are answered from a queue of scripted answers, falling back to a default
 * answer. Record dialogs can have their print action run when press-print is set. The query
 * methods filter the recorded list by kind, and the Call helpers read a record dialog's rows.
 */
#include "FeedbackRecorder.h"

FeedbackRecorder::FeedbackRecorder(bool install)
    : m_installed(install)
{
    if (install)
        Feedback::install(this);
}

FeedbackRecorder::~FeedbackRecorder()
{
    // The installation is cleared only when this recorder installed itself and is still the
    // installed instance, so a recorder installed later is left in place.
    if (m_installed && &Feedback::instance() == this)
        Feedback::install(nullptr);
}

void FeedbackRecorder::showCommonDialog(const QString& title, const QString& message)
{
    m_calls.append({Kind::Dialog, title, message});
}

void FeedbackRecorder::showSnackbar(const QString& title, const QString& message, SnackbarStyle style)
{
    m_calls.append({Kind::Snackbar, title, message, style});
}

void FeedbackRecorder::showProgressDialog()
{
    m_progressOpen = true;
    m_calls.append({Kind::ProgressShown});
}

void FeedbackRecorder::hideProgressDialog()
{
    m_progressOpen = false;
    m_calls.append({Kind::ProgressHidden});
}

QCoro::Task<bool> FeedbackRecorder::confirm(Confirmation question)
{
    m_calls.append({Kind::Confirm, question.title, question.message});
    // Each confirm consumes one queued answer: with {false, true} queued and the default true,
    // three calls answer false, true, true.
    const bool answer = m_confirmAnswers.isEmpty() ? m_defaultAnswer : m_confirmAnswers.takeFirst();
    co_return answer;
}

QCoro::Task<void> FeedbackRecorder::showRecordDialog(RecordDialog dialog)
{
    Call call{Kind::RecordDialog, dialog.title};
    call.rows = dialog.rows;
    m_calls.append(call);
    // The print action is awaited, so the returned task completes only after it finishes; a dialog
    // without one is just recorded.
    if (m_pressPrint && dialog.onPrint)
        co_await dialog.onPrint();
}

QList<FeedbackRecorder::Call> FeedbackRecorder::calls(Kind kind) const
{
    QList<Call> result;
    for (const Call& call : m_calls)
        if (call.kind == kind)
            result.append(call);
    return result;
}

QList<FeedbackRecorder::Call> FeedbackRecorder::messages() const
{
    QList<Call> result;
    for (const Call& call : m_calls)
        if (call.kind == Kind::Dialog || call.kind == Kind::Snackbar)
            result.append(call);
    return result;
}

void FeedbackRecorder::clear()
{
    m_calls.clear();
}

QList<std::pair<QString, QString>> FeedbackRecorder::Call::rowPairs() const
{
    QList<std::pair<QString, QString>> pairs;
    for (const Row& row : rows)
        pairs.append({row.label, row.value});
    return pairs;
}

QStringList FeedbackRecorder::Call::rowTexts() const
{
    QStringList texts;
    for (const Row& row : rows)
        texts << row.label + QLatin1Char('=') + row.value;
    return texts;
}

QString FeedbackRecorder::Call::rowValue(const QString& label) const
{
    for (const Row& row : rows)
        if (row.label == label)
            return row.value;
    return QStringLiteral("<absent>");
}
