/*
 * Stores and checks an optional per-gym desk key. make stores a 32-byte random key as a hex
 * BLAKE2b hash (libsodium generichash) and returns the key once. check hashes the key a request
 * presents and compares it with the gym's stored hash, which storedHash caches per gym behind a
 * mutex and reads again from the database after five seconds.
 */
#include "DeskKeys.h"

#include "ApiError.h"
#include "Database.h"
#include "GymAccounts.h"

#include <sodium.h>
#include <stdexcept>

namespace {
// The most time a cached hash, including "no key", is used before the database is read again.
constexpr auto kRereadAfter = std::chrono::seconds(5);
}

DeskKeys::DeskKeys(Database& db, Clock clock)
    : m_db(db)
    , m_clock(std::move(clock))
{}

// Unkeyed generichash with the default 32-byte output, hex-encoded to 64 characters. make and
// check must hash the same way.
QByteArray DeskKeys::hashOf(const QString& key)
{
    const QByteArray bytes = key.toUtf8();
    unsigned char hash[crypto_generichash_BYTES];
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(bytes.constData()),
                       size_t(bytes.size()), nullptr, 0);
    return QByteArray(reinterpret_cast<const char*>(hash), sizeof hash).toHex();
}

// sodium_init runs here because this static method can be called before anything else has
// initialised libsodium.
QString DeskKeys::make(Database& db, const QString& gymId)
{
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium cannot start");
    if (!GymAccounts::exists(db, gymId))
        throw std::runtime_error("no gym has the id " + gymId.toStdString());
    unsigned char random[32];
    randombytes_buf(random, sizeof random);
    // 32 random bytes in base64url without padding give a 43-character key that fits in a header.
    const QString key
        = QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(random), sizeof random)
                                  .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    // The upsert leaves one key per gym; a new key replaces the old hash.
    db.exec(QStringLiteral("INSERT INTO desk_keys (gym_id, key_hash) VALUES (?, ?) "
                           "ON CONFLICT (gym_id) DO UPDATE SET key_hash = excluded.key_hash"),
            {gymId, QString::fromLatin1(hashOf(key))});
    return key;
}

QByteArray DeskKeys::storedHash(const QString& gymId)
{
    const auto now = m_clock();
    {
        std::lock_guard lock(m_mutex);
        const auto found = m_known.constFind(gymId);
        // A hit counts only while the entry is younger than kRereadAfter; otherwise the database
        // is read again.
        if (found != m_known.constEnd() && now - found->read < kRereadAfter)
            return found->hash;
    }
    // Read without the lock, so a slow query does not hold up checks for other gyms. If two
    // threads race, both store what they read.
    const auto row = m_db.row(QStringLiteral("SELECT key_hash FROM desk_keys WHERE gym_id = ?"), {gymId});
    // A gym without a row is cached as an empty hash too, which means "no key".
    const QByteArray hash = row ? row->value(QStringLiteral("key_hash")).toString().toLatin1() : QByteArray();
    std::lock_guard lock(m_mutex);
    // Unknown gym ids sent by anyone must not grow the table without end.
    if (m_known.size() > 10000)
        m_known.clear();
    m_known.insert(gymId, {hash, now});
    return hash;
}

void DeskKeys::check(const QString& gymId, const QString& presented)
{
    const QByteArray stored = storedHash(gymId);
    if (stored.isEmpty())
        return;
    const QByteArray given = hashOf(presented);
    // sodium_memcmp compares in constant time. An empty header is rejected outright when the gym
    // has a key.
    if (presented.isEmpty() || given.size() != stored.size()
        || sodium_memcmp(given.constData(), stored.constData(), size_t(stored.size())) != 0)
        throw ApiError(401, QStringLiteral("This gym needs the desk key"));
}
