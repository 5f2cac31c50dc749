#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

class SecretBox;

// The member record as the client reads it: 26 keys, every value a string.
class MemberRows
{
public:
    // "SELECT <the member columns> FROM members"; callers add their WHERE clause.
    static QString select();
    // The query yields the sealed app password under "password"; this opens it in place
    // (a transform for Database::rowsText).
    static void revealRow(QJsonObject &member, const SecretBox &secrets);
};
