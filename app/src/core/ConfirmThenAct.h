#pragma once

#include "core/Feedback.h"

#include <QCoro/QCoroTask>
#include <QString>

class QObject;

// The question before a change that cannot be undone, and the one check before acting on it:
// every deletion and every "clear all" asks through here. The caller acts only when `confirmed`
// says yes, so nothing is sent unless the operator agreed.
class ConfirmThenAct
{
public:
    enum class TapOutside { Cancels, Ignored };

    // A deletion's question: the confirm button says `confirmText` in red, "Cancel" beside it.
    static Feedback::Confirmation deletion(const QString& title, const QString& message, TapOutside tap,
                                           const QString& confirmText = QStringLiteral("Delete"));

    // Asks `question`. True when the operator confirmed and, when `asker` is given, the screen that
    // asked is still there to see the outcome; false otherwise, and the caller does nothing.
    static QCoro::Task<bool> confirmed(Feedback::Confirmation question, const QObject* asker = nullptr);
};
