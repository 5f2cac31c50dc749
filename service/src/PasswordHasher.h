#pragma once

#include <QString>

// The gym account password is kept only as a libsodium (Argon2id) hash.
// Each hash takes tens of megabytes for a moment: at most two are computed at
// once, further callers wait their turn.
class PasswordHasher
{
public:
    static QString hash(const QString& password);
    static bool verify(const QString& hash, const QString& password);
    // Verifies against a hash of a random password made once, so that a sign-in whose account
    // does not exist costs what one with a wrong password costs. Always false.
    static bool verifyAgainstNothing(const QString& password);
    // How many verifications this process has computed (for tests of equal cost).
    static qint64 verifications();
};
