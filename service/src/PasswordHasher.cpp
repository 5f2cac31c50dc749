/*
 * Wraps libsodium's Argon2id string hashing. hash and verify each hold one of two process-wide
 * semaphore slots for the length of the computation. verifyAgainstNothing runs verify against a
 * hash made once from random bytes, and every verification is counted in an atomic.
 */
#include "PasswordHasher.h"

#include <QByteArray>
#include <atomic>
#include <semaphore>
#include <sodium.h>
#include <stdexcept>

namespace {

std::counting_semaphore<>& hashSlots()
{
    // Function-local static, so it is built once on first use even when several threads arrive
    // together.
    static std::counting_semaphore<> available(2);
    return available;
}

// Holds one of the hashing slots for a scope.
struct HashSlot
{
    HashSlot() { hashSlots().acquire(); }
    ~HashSlot() { hashSlots().release(); }
    HashSlot(const HashSlot&) = delete;
    HashSlot& operator=(const HashSlot&) = delete;
};

std::atomic<qint64> g_verifications{0};

} // namespace

QString PasswordHasher::hash(const QString& password)
{
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium cannot start");
    const QByteArray plain = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // The slot is taken only around the costly call. A third caller blocks in acquire until a
    // running hash releases its slot.
    const HashSlot slot;
    if (crypto_pwhash_str(out, plain.constData(), plain.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw std::runtime_error("out of memory while hashing a password");
    // The output is a NUL-terminated ASCII string, so Latin-1 decoding keeps it intact.
    return QString::fromLatin1(out);
}

bool PasswordHasher::verify(const QString& hash, const QString& password)
{
    const QByteArray stored = hash.toLatin1();
    const QByteArray plain = password.toUtf8();
    const HashSlot slot;
    // Counted before computing, so wrong passwords count as well as right ones.
    ++g_verifications;
    return crypto_pwhash_str_verify(stored.constData(), plain.constData(), plain.size()) == 0;
}

bool PasswordHasher::verifyAgainstNothing(const QString& password)
{
    // Made on the first call only, and that call pays for one extra hash. Every later call only
    // verifies.
    static const QString nothing = [] {
        if (sodium_init() < 0)
            throw std::runtime_error("libsodium cannot start");
        unsigned char random[32];
        randombytes_buf(random, sizeof random);
        return hash(QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(random), sizeof random).toHex()));
    }();
    // The result is discarded: what matters is that the same Argon2id work is done as for a real
    // account.
    verify(nothing, password);
    return false;
}

qint64 PasswordHasher::verifications()
{
    return g_verifications.load();
}
