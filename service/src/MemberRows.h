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
    // Replaces the sealed app password of a row by the password itself (a transform for Database::rowsText).
    static void revealRow(QJsonObject &member, const SecretBox &secrets);
};
