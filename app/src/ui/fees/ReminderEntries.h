#pragma once

#include "core/DueReminder.h"
#include "ui/widgets/RowMenu.h"

#include <QList>
#include <QString>

// The two row menu entries of a due reminder, shared by the lists of members who owe: "Send
// Reminder" hands the chat link to the operating system, which opens the messaging app with the
// text filled in; "Copy Reminder" puts the text on the clipboard. When the member's number cannot
// be read, "Send Reminder" stays in the menu disabled, with the reason in its text.
class ReminderEntries
{
public:
    static inline const QString sendText = QStringLiteral("Send Reminder");
    static inline const QString copyText = QStringLiteral("Copy Reminder");

    // The reminder `message` for a member reached at `phone`, the number read with the country
    // code of the settings.
    static DueReminder reminder(const QString& phone, const QString& message);
    // A reminder whose number is not known (yet): only copying is offered, `why` says why.
    static DueReminder withoutNumber(const QString& message, const QString& why);
    // The signed-in gym's name, as the reminders name it.
    static QString gymName();

    // "Send Reminder" (named "sendReminder") and "Copy Reminder" ("copyReminder").
    static QList<RowMenu::Entry> entries(const DueReminder& reminder);

    // Opens the chat link; when no program takes it, copies the text instead and says so.
    static void send(const DueReminder& reminder);
    // Copies the text and says so.
    static void copy(const QString& message);
};
