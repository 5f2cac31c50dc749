#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <chrono>
#include <functional>
#include <mutex>

class Database;

// The opt-in desk key of a gym. The protocol names a gym by its id alone, and every member's QR
// code carries that id; a gym given a key (`zentara-service gym key --id ID`) answers only requests
// that carry the key in the "X-Desk-Key" header. Only a hash of the key is stored. Gyms without a
// key are served as before.
class DeskKeys
{
public:
    static constexpr const char* header = "X-Desk-Key";

    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    explicit DeskKeys(Database& db, Clock clock = std::chrono::steady_clock::now);

    // Makes a new random key for the gym (replacing any earlier one) and returns it; it is not
    // kept anywhere in the clear. Throws std::runtime_error for an unknown gym.
    static QString make(Database& db, const QString& gymId);

    // Throws ApiError 401 when the gym has a key and `presented` is not that key. A key made or
    // replaced by another process counts here within a few seconds.
    void check(const QString& gymId, const QString& presented);

private:
    static QByteArray hashOf(const QString& key);
    // The gym's stored key hash ("" for none), read again after a few seconds.
    QByteArray storedHash(const QString& gymId);

    struct Known
    {
        QByteArray hash;
        std::chrono::steady_clock::time_point read;
    };
    Database& m_db;
    const Clock m_clock;
    std::mutex m_mutex;
    QHash<QString, Known> m_known;
};
