#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// A query asked for one gym: the key under which answers are kept and reads are shared, so
// that one gym's answer is never found under another gym's key.
struct GymQuery
{
    QString gymId;
    QByteArray query;
    bool operator==(const GymQuery& other) const { return gymId == other.gymId && query == other.query; }
};

inline size_t qHash(const GymQuery& key, size_t seed = 0)
{
    return qHashMulti(seed, key.gymId, key.query);
}
