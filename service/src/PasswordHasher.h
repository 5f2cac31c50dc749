#pragma once

#include <QString>

// The gym account password is kept only as a libsodium (Argon2id) hash.
class PasswordHasher
{
public:
    static QString hash(const QString &password);
    static bool verify(const QString &hash, const QString &password);
};
