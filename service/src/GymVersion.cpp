/*
 * Reads, compares and raises a gym's data versions. read() takes the gyms row's data_version under
 * the empty name together with every gym_versions row. dependencies() records the versions an
 * answer was read under, and stillValid() later checks them against a fresh read(). raise() builds
 * the upserts a write runs, current() reads one stored number, and fingerprint() turns a version
 * set into text for comparison.
 */
#include "GymVersion.h"

#include <QStringList>

namespace {

// The empty name, under which read() stores the gyms row's own version.
const QString kWholeGym;

} // namespace

std::optional<GymVersion::Versions> GymVersion::read(Database& db, const QString& gymId)
{
    // Asked before every kept answer is handed out: on PostgreSQL a statement prepared once per
    // connection (Database::runTogether), so the server only runs it.
    const Database::Outcome found
        = db.runTogether({{QStringLiteral("SELECT '' AS name, data_version AS version FROM gyms WHERE gym_id = ? "
                                          "UNION ALL SELECT name, version FROM gym_versions WHERE gym_id = ?"),
                           {gymId, gymId}}},
                         0);
    Versions versions;
    bool gym = false;
    for (const QStringList& row : found.rows) {
        const QString& name = row.at(0);
        gym = gym || name.isEmpty();
        versions.insert(name, row.at(1).toLongLong());
    }
    // Only the gyms row comes back under the empty name; without it the gym does not exist, even
    // if gym_versions rows remain.
    if (!gym)
        return std::nullopt;
    return versions;
}

bool GymVersion::stillValid(const Dependencies& dependencies, const Versions& current)
{
    // A name missing from current counts as 0, so a dependency recorded at 0 stays valid until
    // that table is first raised.
    for (const auto& [name, version] : dependencies)
        if (current.value(name, 0) != version)
            return false;
    return true;
}

GymVersion::Dependencies GymVersion::dependencies(Tables read, const Versions& current)
{
    Dependencies out{{kWholeGym, current.value(kWholeGym, 0)}};
    for (const Table table : tablesIn(read)) {
        const QString name = tableName(table);
        out.append({name, current.value(name, 0)});
    }
    return out;
}

QString GymVersion::changedName(const QString& table)
{
    return table + QLatin1String(":changed");
}

Database::Statement GymVersion::current(const QString& gymId, const QString& name)
{
    // COALESCE gives 0 for a name with no row, the same default read() uses.
    return {QStringLiteral("SELECT COALESCE(MAX(version), 0) FROM gym_versions WHERE gym_id = ? AND name = ?"),
            {gymId, name}};
}

QList<Database::Statement> GymVersion::raise(const QString& gymId, Tables added, Tables changed)
{
    QStringList names;
    // added | changed merges the sets, so a table in both gets its plain name once; only changed
    // tables also get their :changed name.
    for (const Table table : tablesIn(added | changed))
        names.append(tableName(table));
    for (const Table table : tablesIn(changed))
        names.append(changedName(tableName(table)));
    names.sort();
    QList<Database::Statement> statements;
    for (const QString& name : std::as_const(names))
        statements.append(
            {QStringLiteral("INSERT INTO gym_versions (gym_id, name, version) VALUES (?, ?, 1) "
                            "ON CONFLICT (gym_id, name) DO UPDATE SET version = gym_versions.version + 1"),
             {gymId, name}});
    return statements;
}

QByteArray GymVersion::fingerprint(const Versions& versions)
{
    // QHash order varies, so names are sorted first: {"": 3, "members": 5} becomes the 0x1E byte,
    // "=3", then 0x1E and "members=5".
    QStringList names = versions.keys();
    names.sort();
    QByteArray text;
    for (const QString& name : std::as_const(names))
        text += '\x1e' + name.toUtf8() + '=' + QByteArray::number(versions.value(name));
    return text;
}
