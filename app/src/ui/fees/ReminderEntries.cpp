/*
 * Builds due reminders and the two row-menu entries shared by the lists of members who owe. A
 * known phone becomes a DueReminder with the configured country code. An unknown one gets an empty
 * number plus a reason, which disables sending but still allows copying. send opens the chat link
 * and falls back to the clipboard when no program takes it.
 */
#include "ui/fees/ReminderEntries.h"

#include "core/AppConfig.h"
#include "core/Commons.h"
#include "core/Feedback.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>

DueReminder ReminderEntries::reminder(const QString& phone, const QString& message)
{
    // The country code comes from the current app settings each time.
    return DueReminder::to(phone, AppConfig::current().phoneCountryCode, message);
}

DueReminder ReminderEntries::withoutNumber(const QString& message, const QString& why)
{
    // An empty number with its reason, so canSend fails and the menu shows why.
    return {message, {QString(), why}};
}

QString ReminderEntries::gymName()
{
    // Empty when no subscriber is signed in.
    return Commons::hasSubscriber() ? Commons::subscriber().gym_name : QString();
}

QList<RowMenu::Entry> ReminderEntries::entries(const DueReminder& reminder)
{
    RowMenu::Entry send{
        {}, sendText, {}, QStringLiteral("sendReminder"), [reminder] { ReminderEntries::send(reminder); }};
    if (!reminder.canSend()) {
        // For example, the entry reads "Send Reminder (member not found)".
        send.text = sendText + QStringLiteral(" (") + reminder.number.problem + QLatin1Char(')');
        send.enabled = false;
        send.toolTip = QStringLiteral("No chat can be opened: ") + reminder.number.problem
            + QStringLiteral(". \"Copy Reminder\" still copies the text.");
    }
    const QString message = reminder.message;
    RowMenu::Entry copy{
        {}, copyText, {}, QStringLiteral("copyReminder"), [message] { ReminderEntries::copy(message); }};
    return {send, copy};
}

void ReminderEntries::send(const DueReminder& reminder)
{
    // Also guarded here, for callers other than the disabled menu entry.
    if (!reminder.canSend())
        return;
    // When the system finds no program for the link, the text goes to the clipboard and an error
    // snackbar says so.
    if (QDesktopServices::openUrl(reminder.chatLink()))
        return;
    QGuiApplication::clipboard()->setText(reminder.message);
    Feedback::instance().showSnackbar(QStringLiteral("No app opened the chat"),
                                      QStringLiteral("The reminder was copied: paste it into the member's chat."),
                                      Feedback::SnackbarStyle::Error);
}

void ReminderEntries::copy(const QString& message)
{
    QGuiApplication::clipboard()->setText(message);
    Feedback::instance().showSnackbar(QStringLiteral("Reminder Copied"),
                                      QStringLiteral("Paste it into the member's chat."),
                                      Feedback::SnackbarStyle::Success);
}
