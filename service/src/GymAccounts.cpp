/*
 * Adds a new gym account. It checks the id's form and that every required field is set, then
 * hashes the gym password. Inside one transaction it refuses an id already taken, then inserts the
 * gym row and its type '1' admin. The admin password is sealed with the SecretBox rather than
 * hashed.
 */
#include "GymAccounts.h"

#include "Database.h"
#include "PasswordHasher.h"
#include "SecretBox.h"
#include "Transaction.h"

#include <QRegularExpression>
#include <stdexcept>

bool GymAccounts::exists(Database& db, const QString& id)
{
    // True when a gyms row with this id exists; create calls it after opening the transaction, so
    // the check runs together with the inserts.
    return db.row(QStringLiteral("SELECT gym_id FROM gyms WHERE gym_id = ?"), {id}).has_value();
}

void GymAccounts::create(Database& db, const SecretBox& secrets, const NewGym& gym)
{
    // The gym id travels in every request and in the member QR code; keep it plain.
    static const QRegularExpression idPattern(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    if (!idPattern.match(gym.id).hasMatch())
        throw std::runtime_error("the gym id must be 1 to 64 letters, digits, '-' or '_'");
    // Each option name is paired with the field it fills, so the error names the option the
    // operator must pass; fees and app links are not checked here.
    const std::pair<const char*, const QString*> required[] = {{"--name", &gym.name},
                                                               {"--owner", &gym.owner},
                                                               {"--phone", &gym.phone},
                                                               {"--username", &gym.username},
                                                               {"--password", &gym.password},
                                                               {"--admin-name", &gym.adminName},
                                                               {"--admin-username", &gym.adminUsername},
                                                               {"--admin-password", &gym.adminPassword}};
    for (const auto& [option, value] : required)
        if (value->isEmpty())
            throw std::runtime_error(std::string(option) + " is required and cannot be empty");

    // Hashed before the transaction opens, keeping that work out of it.
    const QString hash = PasswordHasher::hash(gym.password);
    Transaction tx(db);
    // A second create with the same id stops here, before either insert, and tx is never
    // committed.
    if (exists(db, gym.id))
        throw std::runtime_error("a gym with the id " + gym.id.toStdString() + " already exists");
    db.exec(QStringLiteral("INSERT INTO gyms (gym_id, gym_name, owner_name, owner_phone, username, password_hash, "
                           "standard_fee, premium_fee, admission_fee, android_link, ios_link) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {gym.id, gym.name, gym.owner, gym.phone, gym.username, hash, gym.standardFee, gym.premiumFee,
             gym.admissionFee, gym.androidLink, gym.iosLink});
    db.exec(QStringLiteral("INSERT INTO admins (gym_id, name, type, username, password_enc) VALUES (?, ?, '1', ?, ?)"),
            {gym.id, gym.adminName, gym.adminUsername, secrets.seal(gym.adminPassword)});
    // Reached only when both inserts succeeded.
    tx.commit();
}
