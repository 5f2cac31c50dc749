#pragma once

#include "core/Observable.h"

#include <QString>

// The dashboard's values as the main screen keeps them; the dashboard view redraws on each set.
struct DashboardTexts
{
    Observable<QString> presentToday;
    Observable<QString> totalMembers;
    Observable<QString> addedThisMonth;
    Observable<QString> totalAdmins;
    Observable<QString> androidLink;
    Observable<QString> iosLink;
};
