#pragma once

#include <QString>

class Database;
class SecretBox;

// Creating a gym account: the gym row with its hashed password, its
// super-admin (type "1"), the default fee schedule and the member-app links.
class GymAccounts
{
public:
    struct NewGym
    {
        QString id, name, owner, phone, username, password;
        QString adminName, adminUsername, adminPassword;
        QString androidLink, iosLink;
        QString standardFee = QStringLiteral("2000");
        QString premiumFee = QStringLiteral("3500");
        QString admissionFee = QStringLiteral("1000");
    };

    // Throws std::runtime_error with a message for the operator (bad id, gym exists, empty field).
    static void create(Database& db, const SecretBox& secrets, const NewGym& gym);
    static bool exists(Database& db, const QString& id);
};
