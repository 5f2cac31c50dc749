/*
 * Writes the payment book and rebuilds it from older rows. record inserts one payments row inside
 * the caller's transaction, and selectAsFees gives a SELECT whose keys read like a fee record.
 * fillFromHistory replays every fee row and then every received due, each in id order, through
 * record. Amounts and remainders are stored as decimal text, and the receive month and year are
 * derived from the date text.
 */
#include "Payments.h"

#include "Database.h"
#include "Transaction.h"
#include "WireDate.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

void Payments::record(Transaction& tx, const Payment& p)
{
    // A zero or negative amount writes nothing, such as a fee left wholly as a due.
    if (p.amount <= 0)
        return;
    // An unparsable date gives an invalid QDate, whose month() and year() are 0. receivedOn itself
    // is stored as given.
    const QDate received = WireDate::parse(p.receivedOn);
    tx.exec(TableWrite::adds(Table::Payments),
            QStringLiteral("INSERT INTO payments (gym_id, student_id, name, father_name, image_url, amount, "
                           "recieve_date, month, year, taken_by, remaining_amount, recv_month, recv_year, fee_id, "
                           "pending_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {p.gymId, p.studentId, p.name, p.fatherName, p.imageUrl, QString::number(p.amount), p.receivedOn, p.month,
             p.year, p.takenBy, QString::number(p.remaining), received.month(), received.year(), p.feeId, p.pendingId});
}

QString Payments::selectAsFees()
{
    // taken_by is renamed takenBy so these rows carry the same key as fee records.
    return QStringLiteral("SELECT id, student_id, name, image_url, father_name, amount, recieve_date, month, year, "
                          "taken_by AS \"takenBy\", remaining_amount FROM payments ");
}

// It adds rows without checking what the book already holds, so running it on a gym whose book is
// filled adds every payment again.
void Payments::fillFromHistory(Transaction& tx, const QString& gymId)
{
    Database& db = tx.db();
    // An empty gymId reads every gym. The clause and its one value are added together, so
    // placeholders and values stay in step.
    const QString oneGym = gymId.isEmpty() ? QString() : QStringLiteral("WHERE gym_id = ? ");
    const QVariantList gym = gymId.isEmpty() ? QVariantList() : QVariantList{gymId};
    // Amounts were stored as checked digit texts; anything else counts as nothing paid.
    const auto number = [](const QJsonObject& row, const char* key) {
        bool ok = false;
        // Reads through the value's text, so numbers and digit strings are treated alike: "2500"
        // gives 2500, while "25a" or a missing key gives 0.
        const qint64 value = row.value(QLatin1String(key)).toVariant().toString().toLongLong(&ok);
        return ok ? value : 0;
    };
    const auto text
        = [](const QJsonObject& row, const char* key) { return row.value(QLatin1String(key)).toVariant().toString(); };
    // Fees and received dues in the order they happened, as far as the rows tell.
    const QJsonArray fees = db.rows(
        QStringLiteral(
            "SELECT id, gym_id, student_id, name, father_name, image_url, amount, recieve_date, month, year, taken_by, "
            "remaining_amount FROM fees ")
            + oneGym + QStringLiteral("ORDER BY id"),
        gym);
    for (const QJsonValue& value : fees) {
        const QJsonObject row = value.toObject();
        const qint64 amount = number(row, "amount");
        const qint64 remaining = number(row, "remaining_amount");
        // The paid part is amount minus remaining, capped so it is never negative. Amount 3000
        // with remaining 500 records 2500, and remaining 4000 records 0, which record skips.
        record(tx,
               {text(row, "gym_id"), number(row, "student_id"), text(row, "name"), text(row, "father_name"),
                text(row, "image_url"), amount - std::min(remaining, amount), text(row, "recieve_date"),
                text(row, "month"), text(row, "year"), text(row, "taken_by"), remaining, number(row, "id"), 0});
    }
    // Only received dues (status '1') are read. The LEFT JOIN keeps a due whose fee row no longer
    // exists, and the same gym value serves its AND clause.
    const QJsonArray dues = db.rows(
        QStringLiteral(
            "SELECT p.id, p.gym_id, p.fee_id, p.student_id, p.name, p.father_name, p.image_url, p.pending_amount, "
            "p.taken_by, p.recieve_date, f.month, f.year FROM pendings p LEFT JOIN fees f ON f.id = p.fee_id "
            "WHERE p.status = '1' ")
            + (gymId.isEmpty() ? QString() : QStringLiteral("AND p.gym_id = ? ")) + QStringLiteral("ORDER BY p.id"),
        gym);
    for (const QJsonValue& value : dues) {
        const QJsonObject row = value.toObject();
        // A due whose receive date was not kept cannot be put on any day.
        if (!WireDate::parse(text(row, "recieve_date")).isValid())
            continue;
        // remaining is 0 and pendingId is the due's id, marking the row as a received due rather
        // than a fee.
        record(tx,
               {text(row, "gym_id"), number(row, "student_id"), text(row, "name"), text(row, "father_name"),
                text(row, "image_url"), number(row, "pending_amount"), text(row, "recieve_date"), text(row, "month"),
                text(row, "year"), text(row, "taken_by"), 0, number(row, "fee_id"), number(row, "id")});
    }
}
