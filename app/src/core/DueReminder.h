#pragma once

#include "core/PhoneNumber.h"

#include <QString>
#include <QUrl>

// A reminder ready to go: its text and the member's number in international form. The desk never
// sends it itself: the chat link is handed to the operating system, which opens the messaging app
// with the text filled in, or the text is copied for the operator to paste.
struct DueReminder
{
    QString message;
    PhoneNumber::Reading number;

    // The message for the member reached at `phone`, as the gym's country (`countryCode`) writes it.
    static DueReminder to(const QString& phone, const QString& countryCode, const QString& message);

    // Whether the chat link can be made (the number was read).
    bool canSend() const { return number.isRead(); }
    // https://wa.me/<number>?text=<message>; empty when the number was not read.
    QUrl chatLink() const;

    // The link for a number of digits only; the message fully percent-encoded as UTF-8 (blanks as
    // %20, never "+", and "&", "#", "=", "+" encoded), so every character arrives as typed.
    static QUrl chatLink(const QString& internationalDigits, const QString& message);
};
