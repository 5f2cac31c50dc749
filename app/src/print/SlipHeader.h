#pragma once

#include <QString>

// What every slip prints about the gym itself, taken from the signed-in gym account.
struct SlipHeader
{
    QString gymName;
    QString ownerPhone;
};
