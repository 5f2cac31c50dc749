#include "GymVersion.h"

#include "Database.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

namespace {

thread_local GymVersion::WriteScope *t_write = nullptr;
thread_local GymVersion::ReadScope *t_read = nullptr;

const QString kWholeGym;

const QRegularExpression &writeTarget()
{
    static const QRegularExpression re(QStringLiteral(R"(^\s*(?:INSERT\s+INTO|UPDATE|DELETE\s+FROM)\s+(\w+))"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

const QRegularExpression &readSources()
{
    static const QRegularExpression re(QStringLiteral(R"(\b(?:FROM|JOIN)\s+(?!LATERAL\b)(\w+))"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

// The statement's first word, without copying the text.
QStringView firstWord(const QString &sql)
{
    qsizetype begin = 0;
    while (begin < sql.size() && sql.at(begin).isSpace())
        ++begin;
    qsizetype end = begin;
    while (end < sql.size() && sql.at(end).isLetter())
        ++end;
    return QStringView(sql).mid(begin, end - begin);
}

bool is(QStringView word, const char *keyword)
{
    return word.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
}

} // namespace

std::optional<GymVersion::Versions> GymVersion::read(Database &db, const QString &gymId)
{
    // Asked before every kept answer is handed out: on PostgreSQL a statement prepared once per
    // connection (Database::runTogether), so the server only runs it.
    const Database::Outcome found = db.runTogether(
        {{QStringLiteral("SELECT '' AS name, data_version AS version FROM gyms WHERE gym_id = ? "
                         "UNION ALL SELECT name, version FROM gym_versions WHERE gym_id = ?"),
          {gymId, gymId}}},
        0);
    Versions versions;
    bool gym = false;
    for (const QStringList &row : found.rows) {
        const QString &name = row.at(0);
        gym = gym || name.isEmpty();
        versions.insert(name, row.at(1).toLongLong());
    }
    if (!gym)
        return std::nullopt;
    return versions;
}

bool GymVersion::stillValid(const Dependencies &dependencies, const Versions &current)
{
    for (const auto &[name, version] : dependencies)
        if (current.value(name, 0) != version)
            return false;
    return true;
}

GymVersion::WriteScope::WriteScope(const QString &gymId) : m_gymId(gymId), m_previous(t_write)
{
    t_write = this;
}

GymVersion::WriteScope::~WriteScope()
{
    t_write = m_previous;
}

GymVersion::ReadScope::ReadScope(std::optional<qint64> rowsAfter, const Versions *versionsRead,
                                 std::optional<VersionAlong> versionAlong)
    : m_rowsAfter(rowsAfter), m_versionsRead(versionsRead), m_versionAlong(std::move(versionAlong)), m_previous(t_read)
{
    t_read = this;
}

GymVersion::ReadScope::~ReadScope()
{
    t_read = m_previous;
}

std::optional<GymVersion::Dependencies> GymVersion::ReadScope::dependencies(const Versions &before) const
{
    if (m_unknown)
        return std::nullopt;
    Dependencies out{{kWholeGym, before.value(kWholeGym, 0)}};
    for (const QString &table : m_read)
        out.append({table, before.value(table, 0)});
    return out;
}

std::optional<qint64> GymVersion::ReadScope::rowsAfter()
{
    return t_read ? t_read->m_rowsAfter : std::nullopt;
}

const GymVersion::Versions *GymVersion::ReadScope::versionsRead()
{
    return t_read ? t_read->m_versionsRead : nullptr;
}

const std::optional<GymVersion::ReadScope::VersionAlong> &GymVersion::ReadScope::versionAlong()
{
    static const std::optional<VersionAlong> none;
    return t_read ? t_read->m_versionAlong : none;
}

void GymVersion::ReadScope::noteRows(qint64 lastId, bool onlyAfter, std::optional<qint64> versionSeen)
{
    if (!t_read)
        return;
    t_read->m_lastId = lastId;
    t_read->m_readOnlyAfter = onlyAfter;
    t_read->m_versionSeen = versionSeen;
}

QString GymVersion::changedName(const QString &table)
{
    return table + QLatin1String(":changed");
}

bool GymVersion::writing()
{
    return t_write != nullptr;
}

QString GymVersion::writingGym()
{
    return t_write ? t_write->m_gymId : QString();
}

namespace {

// What noteStatement needs to know of a statement, taken from its text once per thread: the service
// runs the same few hundred texts over and over.
struct StatementTables
{
    bool select = false;
    bool writes = false; // a statement that may change the gym's data (not the versions themselves)
    QStringList sources; // the tables a SELECT reads
    QString target; // the table a write changes; empty when it cannot be told
    bool onlyAdds = false; // an INSERT that never updates a row instead
};

StatementTables parseStatement(const QString &sql)
{
    StatementTables parsed;
    const QStringView verb = firstWord(sql);
    parsed.select = is(verb, "SELECT");
    if (parsed.select)
        for (auto it = readSources().globalMatch(sql); it.hasNext();)
            parsed.sources.append(it.next().captured(1).toLower());
    parsed.writes = !parsed.select && !is(verb, "BEGIN") && !is(verb, "COMMIT") && !is(verb, "ROLLBACK")
                    && !sql.contains(QLatin1String("gym_versions")) && !sql.contains(QLatin1String("data_version"));
    if (const auto match = writeTarget().match(sql); match.hasMatch())
        parsed.target = match.captured(1).toLower();
    const bool upsert = sql.contains(QLatin1String("ON CONFLICT"), Qt::CaseInsensitive)
                        && !sql.contains(QLatin1String("DO NOTHING"), Qt::CaseInsensitive);
    parsed.onlyAdds = is(verb, "INSERT") && !upsert;
    return parsed;
}

const StatementTables &tablesOf(const QString &sql)
{
    thread_local QHash<QString, StatementTables> parsed;
    if (const auto found = parsed.constFind(sql); found != parsed.cend())
        return *found;
    if (parsed.size() >= 4096)
        parsed.clear();
    return *parsed.insert(sql, parseStatement(sql));
}

} // namespace

bool GymVersion::noteStatement(const QString &sql, bool inTransaction)
{
    const StatementTables &statement = tablesOf(sql);
    if (t_read && statement.select) {
        for (const QString &table : statement.sources)
            t_read->m_read.insert(table);
        t_read->m_unknown = t_read->m_unknown || statement.sources.isEmpty();
    }
    if (!t_write || !statement.writes)
        return false;
    if (statement.target.isEmpty()) {
        t_write->m_written.insert(kWholeGym);
        return !inTransaction;
    }
    t_write->m_written.insert(statement.target);
    // Only an INSERT inside a transaction (see Transaction) that never updates a row instead is
    // known to add rows in id order.
    if (!statement.onlyAdds || !inTransaction)
        t_write->m_written.insert(changedName(statement.target));
    return !inTransaction;
}

void GymVersion::forgetWritten()
{
    if (t_write)
        t_write->m_written.clear();
}

void GymVersion::raiseWritten(Database &db)
{
    db.runTogether(raiseStatements());
}

QList<Database::Statement> GymVersion::raiseStatements()
{
    QList<Database::Statement> statements;
    if (!t_write || t_write->m_written.isEmpty())
        return statements;
    QStringList tables(t_write->m_written.begin(), t_write->m_written.end());
    t_write->m_written.clear();
    tables.sort();
    for (const QString &table : std::as_const(tables)) {
        if (table.isEmpty())
            statements.append({QStringLiteral("UPDATE gyms SET data_version = data_version + 1 WHERE gym_id = ?"),
                               {t_write->gymId()}});
        else
            statements.append({QStringLiteral("INSERT INTO gym_versions (gym_id, name, version) VALUES (?, ?, 1) "
                                              "ON CONFLICT (gym_id, name) DO UPDATE SET version = gym_versions.version + 1"),
                               {t_write->gymId(), table}});
    }
    return statements;
}

QByteArray GymVersion::fingerprint(const Versions &versions)
{
    QStringList names = versions.keys();
    names.sort();
    QByteArray text;
    for (const QString &name : std::as_const(names))
        text += '\x1e' + name.toUtf8() + '=' + QByteArray::number(versions.value(name));
    return text;
}
