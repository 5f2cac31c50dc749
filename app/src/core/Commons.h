#pragma once

#include "core/Observable.h"
#include "records/Admin.h"
#include "records/MonthlyFee.h"
#include "records/Subscriber.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QString>

#include <optional>
#include <stdexcept>

// A date text that does not have the expected form.
class FormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The state every screen and controller shares: who is signed in, the observable heading and
// notification dot of the main window, the message dialog, the date and
// time texts (also the service's wire formats) and the notification sound.
class Commons
{
public:
    // Sign-in state. Set before any screen that reads it is shown; replaced, never cleared.
    static const Admin& admin();
    static const Subscriber& subscriber();
    static const MonthlyFee& monthlyFee();
    static void setAdmin(const Admin& admin);
    static void setSubscriber(const Subscriber& subscriber);
    static void setMonthlyFee(const MonthlyFee& fee);
    static bool hasAdmin();
    static bool hasSubscriber();
    // False when the gym's fee schedule was never stored: fee screens then ask for it.
    static bool hasMonthlyFee();
    static bool isSuperAdmin();

    static Observable<QString>& headingText();
    static Observable<bool>& showNotificationIcon();

    static void showCommonDialog(const QString& title, const QString& message);

    static QString getCurrentDate();
    static QString getCurrentTime();
    static QString getCurrentTimeHumanRead();
    // "dd-MM-yyyy" to "dd MMM, yyyy"; throws FormatError on any other text.
    static QString convertDateFormat(const QString& text);
    // A date text "dd MMM, yyyy" (English month abbreviation) read strictly; none for any other text.
    static std::optional<QDate> parseDate(const QString& text);

    // The date and time texts for a given moment (the functions above use now).
    static QString formatDate(const QDate& date);
    static QString formatTime(const QTime& time);
    static QString formatTimeHumanRead(const QTime& time);

    // Plays the notification sound once; completes when playing has started.
    static QCoro::Task<void> playBuzzer();

private:
    static std::optional<Admin> s_admin;
    static std::optional<Subscriber> s_subscriber;
    static std::optional<MonthlyFee> s_monthlyFee;
};
