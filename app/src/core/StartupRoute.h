#pragma once

// Where the program goes after the splash, decided on what the boxes hold alone.
enum class StartupDestination {
    GymSignIn,   // no gym account stored
    AdminSignIn, // a gym account but no admin
    MainScreen,  // both: the sign-in state has been filled
};

class StartupRoute
{
public:
    // Reads the boxes and, for the main screen, fills the sign-in state of Commons with the first
    // record of "admins", "subscribers" and "monthly_fee" (an empty fee schedule box leaves the
    // schedule unset; the fee screens then ask for it).
    static StartupDestination decide();
};
