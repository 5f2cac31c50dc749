#pragma once

#include "core/Feedback.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <functional>

// A question, then the action it asks about: the way every deletion (and every other change that
// cannot be undone) is made. Nothing is sent unless the operator confirms.
class ConfirmThenAct
{
public:
    using Act = std::function<QCoro::Task<bool>()>;

    // The question before a deletion: "Delete" in red and "Cancel"; unless `closesOnTapOutside` is
    // false, a tap beside the dialog counts as "Cancel".
    static Feedback::Confirmation deletion(const QString& title, const QString& message,
                                           bool closesOnTapOutside = true);

    // Asks `question`; once the operator confirms, runs `act` and completes with what it gives.
    // False, with nothing done, when the operator declines or when `guard` (when given: the screen
    // that asked) is gone by the time the answer comes.
    static QCoro::Task<bool> run(Feedback::Confirmation question, Act act, const QObject* guard = nullptr);
};
