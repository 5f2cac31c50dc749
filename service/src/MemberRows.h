#pragma once

#include "Database.h"

#include <QString>

class SecretBox;

// The member record as the client reads it: 26 keys, every value a string.
class MemberRows
{
public:
    // "SELECT <the member columns> FROM members"; callers add their WHERE clause.
    static QString select();
    // The query yields the sealed app password under "password"; the list shows it opened
    // (the member's QR code carries it, so the desk must be able to read it back).
    static Database::RevealedColumn revealedPassword(const SecretBox& secrets);
};
