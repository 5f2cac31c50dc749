#include "core/ConfirmThenAct.h"

#include <QPointer>

Feedback::Confirmation ConfirmThenAct::deletion(const QString& title, const QString& message, bool closesOnTapOutside)
{
    Feedback::Confirmation question;
    question.title = title;
    question.message = message;
    question.confirmText = QStringLiteral("Delete");
    question.cancelText = QStringLiteral("Cancel");
    question.destructive = true;
    question.closesOnTapOutside = closesOnTapOutside;
    return question;
}

QCoro::Task<bool> ConfirmThenAct::run(Feedback::Confirmation question, Act act, const QObject* guard)
{
    const bool guarded = guard != nullptr;
    const QPointer<const QObject> watched(guard);
    if (!co_await Feedback::instance().confirm(std::move(question)))
        co_return false;
    if (guarded && !watched)
        co_return false;
    co_return co_await act();
}
