#include "Schema.h"

#include "Database.h"
#include "Payments.h"
#include "Transaction.h"

#include <QStringList>

namespace {

const char* const kVersion1[] = {
    R"(CREATE TABLE IF NOT EXISTS gyms (
        gym_id TEXT PRIMARY KEY,
        gym_name TEXT NOT NULL DEFAULT '', owner_name TEXT NOT NULL DEFAULT '',
        owner_phone TEXT NOT NULL DEFAULT '', owner_cnic TEXT NOT NULL DEFAULT '',
        store_name TEXT NOT NULL DEFAULT '', country TEXT NOT NULL DEFAULT '',
        city TEXT NOT NULL DEFAULT '', address TEXT NOT NULL DEFAULT '',
        username TEXT NOT NULL, password_hash TEXT NOT NULL,
        standard_fee TEXT, premium_fee TEXT, admission_fee TEXT,
        android_link TEXT NOT NULL DEFAULT '', ios_link TEXT NOT NULL DEFAULT '',
        member_seq BIGINT NOT NULL DEFAULT 0))",
    R"(CREATE TABLE IF NOT EXISTS admins (
        id %ID%, gym_id TEXT NOT NULL, name TEXT NOT NULL, type TEXT NOT NULL,
        username TEXT NOT NULL, password_enc TEXT NOT NULL,
        UNIQUE (gym_id, username)))",
    R"(CREATE TABLE IF NOT EXISTS members (
        id %ID%, gym_id TEXT NOT NULL, local_id BIGINT NOT NULL,
        name TEXT NOT NULL, father_name TEXT NOT NULL, image_url TEXT NOT NULL DEFAULT '',
        phone TEXT NOT NULL, cnic TEXT NOT NULL, age TEXT NOT NULL, weight TEXT NOT NULL,
        chest_size TEXT NOT NULL, belly_size TEXT NOT NULL, waist_size TEXT NOT NULL, arm_size TEXT NOT NULL,
        package TEXT NOT NULL, purpose TEXT NOT NULL, fee TEXT NOT NULL,
        last_fee_date TEXT NOT NULL DEFAULT '', admission_fee TEXT NOT NULL, total TEXT NOT NULL,
        due_fee TEXT NOT NULL, joining_date TEXT NOT NULL, join_time TEXT NOT NULL,
        coming_fee_date TEXT NOT NULL, password_enc TEXT NOT NULL, is_active TEXT NOT NULL DEFAULT '1',
        join_month INTEGER NOT NULL DEFAULT 0, join_year INTEGER NOT NULL DEFAULT 0,
        UNIQUE (gym_id, local_id)))",
    R"(CREATE TABLE IF NOT EXISTS fees (
        id %ID%, gym_id TEXT NOT NULL, student_id BIGINT NOT NULL,
        name TEXT NOT NULL, father_name TEXT NOT NULL, image_url TEXT NOT NULL DEFAULT '',
        amount TEXT NOT NULL, recieve_date TEXT NOT NULL, month TEXT NOT NULL, month_no INTEGER NOT NULL,
        year TEXT NOT NULL, taken_by TEXT NOT NULL, remaining_amount TEXT NOT NULL DEFAULT '0',
        recv_month INTEGER NOT NULL DEFAULT 0, recv_year INTEGER NOT NULL DEFAULT 0))",
    // A month of one member is paid once; the index also settles two desks racing.
    "CREATE UNIQUE INDEX IF NOT EXISTS fees_paid_month ON fees (gym_id, student_id, month_no, year) WHERE month_no > 0",
    "CREATE INDEX IF NOT EXISTS fees_by_month ON fees (gym_id, month_no, year)",
    "CREATE INDEX IF NOT EXISTS fees_by_received ON fees (gym_id, recieve_date)",
    R"(CREATE TABLE IF NOT EXISTS pendings (
        id %ID%, gym_id TEXT NOT NULL, fee_id BIGINT NOT NULL, student_id BIGINT NOT NULL,
        name TEXT NOT NULL, father_name TEXT NOT NULL, image_url TEXT NOT NULL DEFAULT '',
        total_amount TEXT NOT NULL, pending_amount TEXT NOT NULL, taken_by TEXT NOT NULL DEFAULT '',
        date TEXT NOT NULL, recieve_date TEXT NOT NULL DEFAULT '', regarding TEXT NOT NULL,
        status TEXT NOT NULL DEFAULT '0', note TEXT NOT NULL DEFAULT ''))",
    "CREATE INDEX IF NOT EXISTS pendings_by_status ON pendings (gym_id, status)",
    R"(CREATE TABLE IF NOT EXISTS attendance (
        id %ID%, gym_id TEXT NOT NULL, student_id BIGINT NOT NULL,
        month TEXT NOT NULL, month_no INTEGER NOT NULL, year TEXT NOT NULL,
        date TEXT NOT NULL, time TEXT NOT NULL,
        UNIQUE (gym_id, student_id, date)))",
    "CREATE INDEX IF NOT EXISTS attendance_by_date ON attendance (gym_id, date)",
    R"(CREATE TABLE IF NOT EXISTS notifications (
        id %ID%, gym_id TEXT NOT NULL, title TEXT NOT NULL, message TEXT NOT NULL, date_time TEXT NOT NULL))",
    "CREATE INDEX IF NOT EXISTS notifications_by_gym ON notifications (gym_id)",
    R"(CREATE TABLE IF NOT EXISTS expenses (
        id %ID%, gym_id TEXT NOT NULL, name TEXT NOT NULL, amount TEXT NOT NULL, date TEXT NOT NULL,
        month TEXT NOT NULL, month_no INTEGER NOT NULL, year TEXT NOT NULL))",
    "CREATE INDEX IF NOT EXISTS expenses_by_month ON expenses (gym_id, month_no, year)",
    R"(CREATE TABLE IF NOT EXISTS inventory (
        id %ID%, gym_id TEXT NOT NULL, name TEXT NOT NULL, purchase_price TEXT NOT NULL,
        selling_price TEXT NOT NULL, quantity BIGINT NOT NULL, added_date TEXT NOT NULL))",
    "CREATE INDEX IF NOT EXISTS inventory_by_gym ON inventory (gym_id)",
    R"(CREATE TABLE IF NOT EXISTS sales (
        id %ID%, gym_id TEXT NOT NULL, inventory_id BIGINT NOT NULL, name TEXT NOT NULL,
        purchase_price TEXT NOT NULL, selling_price TEXT NOT NULL, profit TEXT NOT NULL,
        quantity BIGINT NOT NULL, total_bill TEXT NOT NULL, month TEXT NOT NULL, month_no INTEGER NOT NULL,
        year TEXT NOT NULL, date TEXT NOT NULL, admin_name TEXT NOT NULL))",
    "CREATE INDEX IF NOT EXISTS sales_by_month ON sales (gym_id, month_no, year)",
};

void writeVersion(Database& db, bool exists)
{
    if (exists)
        db.exec(QStringLiteral("UPDATE schema_meta SET value = ? WHERE name = ?"),
                {QString::number(Schema::currentVersion), QStringLiteral("version")});
    else
        db.exec(QStringLiteral("INSERT INTO schema_meta (name, value) VALUES (?, ?)"),
                {QStringLiteral("version"), QString::number(Schema::currentVersion)});
}

} // namespace

void Schema::apply(Database& db)
{
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS schema_meta (name TEXT PRIMARY KEY, value TEXT NOT NULL)"));
    // Tables that are only ever added are made on every start, whatever the version says.
    // Desk keys (DeskKeys): a hash of the key of each gym that has one.
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS desk_keys (gym_id TEXT PRIMARY KEY, key_hash TEXT NOT NULL)"));
    // The members refused attendance for an unpaid fee, once per day (AttendanceApi): the keyless
    // attendance endpoint makes one notification of it per member and day, however often it is asked.
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS fee_refusals (gym_id TEXT NOT NULL, student_id BIGINT NOT NULL, "
                           "date TEXT NOT NULL, PRIMARY KEY (gym_id, student_id, date))"));
    const auto found
        = db.row(QStringLiteral("SELECT value FROM schema_meta WHERE name = ?"), {QStringLiteral("version")});
    const int version = found ? found->value(QStringLiteral("value")).toString().toInt() : 0;
    if (version >= currentVersion)
        return;

    const QString idType = db.engine() == Database::Engine::Sqlite ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")
                                                                   : QStringLiteral("BIGSERIAL PRIMARY KEY");
    if (version < 1) {
        for (const char* statement : kVersion1)
            db.exec(QString::fromLatin1(statement).replace(QLatin1String("%ID%"), idType));
    }
    if (version < 2) {
        // The gym's whole data version (GymVersion), on which every kept answer depends.
        db.exec(QStringLiteral("ALTER TABLE gyms ADD COLUMN data_version BIGINT NOT NULL DEFAULT 0"));
    }
    if (version < 3) {
        // One data version per gym and table (GymVersion), raised by every write to the table.
        db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS gym_versions (gym_id TEXT NOT NULL, name TEXT NOT NULL, "
                               "version BIGINT NOT NULL, PRIMARY KEY (gym_id, name))"));
    }
    if (version < 4) {
        // The dashboard counts the members who joined in a month on every refresh.
        db.exec(
            QStringLiteral("CREATE INDEX IF NOT EXISTS members_by_join ON members (gym_id, join_year, join_month)"));
    }
    if (version < 5) {
        // A month's list kept by the service is brought up to date with the rows after its last id:
        // with the id in the index, those rows are found without reading the whole month.
        const char* const byMonthWithId[][3] = {{"expenses_by_month", "expenses", "gym_id, month_no, year, id"},
                                                {"fees_by_month", "fees", "gym_id, month_no, year, id"},
                                                {"sales_by_month", "sales", "gym_id, month_no, year, id"},
                                                {"attendance_by_date", "attendance", "gym_id, date, id"}};
        for (const auto& [name, table, columns] : byMonthWithId) {
            db.exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(QLatin1String(name)));
            db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                        .arg(QLatin1String(name), QLatin1String(table), QLatin1String(columns)));
        }
    }
    if (version < 6) {
        // The book of money taken (Payments), filled from the fees and dues already held. The
        // table, its filling and the new version go in one transaction: the filling runs once.
        Transaction tx(db);
        db.exec(QStringLiteral(R"(CREATE TABLE IF NOT EXISTS payments (
            id %1, gym_id TEXT NOT NULL, student_id BIGINT NOT NULL,
            name TEXT NOT NULL, father_name TEXT NOT NULL, image_url TEXT NOT NULL DEFAULT '',
            amount TEXT NOT NULL, recieve_date TEXT NOT NULL, month TEXT NOT NULL, year TEXT NOT NULL,
            taken_by TEXT NOT NULL, remaining_amount TEXT NOT NULL DEFAULT '0',
            recv_month INTEGER NOT NULL, recv_year INTEGER NOT NULL,
            fee_id BIGINT NOT NULL DEFAULT 0, pending_id BIGINT NOT NULL DEFAULT 0))")
                    .arg(idType));
        db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS payments_by_day ON payments (gym_id, recieve_date, id)"));
        db.exec(QStringLiteral(
            "CREATE INDEX IF NOT EXISTS payments_by_month ON payments (gym_id, recv_month, recv_year, id)"));
        // A due is money taken once, however often it is marked as received.
        db.exec(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS payments_of_due ON payments (gym_id, pending_id) "
                               "WHERE pending_id > 0"));
        Payments::fillFromHistory(tx);
        writeVersion(db, found.has_value());
        tx.commit();
    }
    // Later versions add their steps here, each guarded by its number and writing the version
    // in the same transaction as its own changes.
}
