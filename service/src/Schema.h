#pragma once

class Database;

// Creates the tables, or migrates an older schema to the current version.
class Schema
{
public:
    static constexpr int currentVersion = 6;
    static void apply(Database& db);
};
