/*
 * Checks the stored subscribers first, then the admins, returning at the first empty list. Commons
 * is set only when both lists have records: the first of each, and the first monthly fee if there
 * is one.
 */
#include "core/StartupRoute.h"

#include "core/Commons.h"
#include "store/Dbfunctions.h"

StartupDestination StartupRoute::decide()
{
    const auto subscribers = Dbfunctions::getAllSubscribers();
    if (subscribers.isEmpty())
        return StartupDestination::GymSignIn;
    const auto admins = Dbfunctions::getAllAdmins();
    if (admins.isEmpty())
        return StartupDestination::AdminSignIn;

    Commons::setAdmin(admins.first());
    Commons::setSubscriber(subscribers.first());
    const auto fees = Dbfunctions::getAllMonthlyFee();
    if (!fees.isEmpty())
        Commons::setMonthlyFee(fees.first());
    return StartupDestination::MainScreen;
}
