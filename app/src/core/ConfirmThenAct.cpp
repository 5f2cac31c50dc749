/*
 * Builds deletion questions and runs them through Feedback, turning the answer into a single
 * go-ahead flag.
 */
#include "core/ConfirmThenAct.h"

#include <QObject>
#include <QPointer>

Feedback::Confirmation ConfirmThenAct::deletion(const QString& title, const QString& message, TapOutside tap,
                                                const QString& confirmText)
{
    Feedback::Confirmation question;
    question.title = title;
    question.message = message;
    question.confirmText = confirmText;
    question.cancelText = QStringLiteral("Cancel");
    question.destructive = true;
    question.closesOnTapOutside = tap == TapOutside::Cancels;
    return question;
}

QCoro::Task<bool> ConfirmThenAct::confirmed(Feedback::Confirmation question, const QObject* asker)
{
    // The separate flag tells a null asker, which is not watched, from one destroyed during the
    // question, which the QPointer shows as null afterwards.
    const bool watching = asker != nullptr;
    const QPointer<const QObject> watched(asker);
    const bool yes = co_await Feedback::instance().confirm(std::move(question));
    co_return yes && (!watching || watched);
}
