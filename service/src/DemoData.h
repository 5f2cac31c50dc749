#pragma once

class Database;
class SecretBox;
class PhotoStore;

// A demo gym for trying the desk: members with photos, fees over several
// months, pending dues, attendance, expenses, stock and sales. Prints the gym
// id and the sign-in names and passwords it made, which is its purpose.
class DemoData
{
public:
    static int create(Database& db, const SecretBox& secrets, const PhotoStore& photos);
};
