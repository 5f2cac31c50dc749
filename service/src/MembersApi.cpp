/*
 * Handles the member endpoints: one list read and three writes. Each write opens a Transaction for
 * the gym and changes the members row together with the fees, pendings, payments or attendance
 * rows that name the member. It commits before it touches photo files. A photo saved for the
 * request is removed by PhotoGuard on any early return or exception and is kept only after commit.
 * A replaced or deleted member's old photo is removed only after the commit, so a failed write
 * never loses a file its rows still name.
 */
#include "MembersApi.h"

#include "ApiError.h"
#include "ApiRequest.h"
#include "Database.h"
#include "MemberRows.h"
#include "Payments.h"
#include "PhotoStore.h"
#include "Router.h"
#include "SecretBox.h"
#include "ServiceContext.h"
#include "Transaction.h"
#include "WireDate.h"

MembersApi::MembersApi(ServiceContext& context)
    : m_context(context)
{}

void MembersApi::addRoutes(Router& router)
{
    using M = Router::Method;
    // Only the list names the table it reads. The writes are plain routes, and deletion is a GET.
    router.addRead(QStringLiteral("getAllStudents"), Table::Members,
                   [this](auto& r, auto& g) { return getAllStudents(r, g); });
    router.add(M::Post, QStringLiteral("addStudent"), [this](auto& r, auto& g) { return addStudent(r, g); });
    router.add(M::Post, QStringLiteral("editStudent"), [this](auto& r, auto& g) { return editStudent(r, g); });
    router.add(M::Get, QStringLiteral("deleteStudent"), [this](auto& r, auto& g) { return deleteStudent(r, g); });
}

ApiReply MembersApi::getAllStudents(const ApiRequest&, const QString& gymId)
{
    const SecretBox& secrets = m_context.secrets();
    // The secrets reference comes from the context, so it outlives the list read that uses it.
    // Rows are ordered by local_id, the per-gym number given at registration.
    return ApiReply::list(
        m_context.listRows(MemberRows::select() + QStringLiteral("WHERE gym_id = ? ORDER BY local_id"), {gymId},
                           MemberRows::revealedPassword(secrets)));
}

namespace {

// The particulars that registration and editing both send, checked the way the desk checks them.
struct Particulars
{
    // Amount fields are kept as the digit texts the request sent, and each one is stored as text.
    QString name, fatherName, phone, cnic, weight, chest, belly, waist, arm, age, package, purpose, fee, admissionFee,
        total;

    // The brace order must match the member order above (request field feeFirstTime fills
    // admissionFee, fathername fills fatherName). Swapping two entries silently swaps the stored
    // fields.
    static Particulars read(const ApiRequest& r)
    {
        return {r.required("name"), r.required("fathername"), r.required("phone"),   r.required("cnic"),
                r.digits("weight"), r.digits("chest"),        r.digits("belly"),     r.digits("waist"),
                r.digits("arm"),    r.digits("age"),          r.required("package"), r.required("purpose"),
                r.digits("fee"),    r.digits("feeFirstTime"), r.digits("total")};
    }
};

// Removes a freshly stored photo unless the request that stored it succeeded.
class PhotoGuard
{
public:
    PhotoGuard(const PhotoStore& photos, QString url)
        : m_photos(photos)
        , m_url(std::move(url))
    {}
    ~PhotoGuard()
    {
        // This runs on every exit without keep(), including an exception from the transaction, so
        // a photo stored for a failed request does not stay on disk.
        if (!m_kept)
            m_photos.remove(m_url);
    }
    void keep() { m_kept = true; }

private:
    // Held by reference: the PhotoStore must outlive the guard.
    const PhotoStore& m_photos;
    QString m_url;
    bool m_kept = false;
};

} // namespace

ApiReply MembersApi::addStudent(const ApiRequest& request, const QString& gymId)
{
    const Particulars p = Particulars::read(request);
    const QString joinDate = request.date("joinDate");
    const QString joinTime = request.required("joinTime");
    const QString remaining = request.digits("remainingAmount");
    const QString password = request.required("password");
    const QString admin = request.required("admin");
    const auto image = request.file("image");
    // A registration must carry a photo, while an edit may leave it out.
    if (!image)
        throw ApiError(400, QStringLiteral("Missing parameter: image"));
    // The amounts are compared as numbers: with total 3000, a remainingAmount of 500 passes and
    // 3500 is refused.
    if (remaining.toLongLong() > p.total.toLongLong())
        throw ApiError(400, QStringLiteral("remainingAmount cannot be greater than total"));

    // joined gives the next fee date and the join month and year columns. The joinDate text itself
    // is stored as sent.
    const QDate joined = WireDate::parse(joinDate);
    // The photo is saved before the transaction so its url can go into every row written below.
    // From here on the guard owns its removal.
    const QString imageUrl = m_context.photos().save(*image);
    PhotoGuard guard(m_context.photos(), imageUrl);

    Database& db = m_context.db();
    Transaction tx(db, gymId);
    // Increments and returns the gym's member_seq in the same transaction as the insert, giving
    // the next per-gym local_id. For example, a gym at 41 gives member 42.
    const qint64 localId = tx.insert(
        TableWrite::changes(Table::Gyms),
        QStringLiteral("UPDATE gyms SET member_seq = member_seq + 1 WHERE gym_id = ? RETURNING member_seq"), {gymId});
    // The 26 values follow the column list, except is_active, which is the literal '1', so keep
    // both lists aligned when adding a column. joinDate fills last_fee_date and joining_date, and
    // coming_fee_date is one month on.
    tx.exec(
        TableWrite::adds(Table::Members),
        QStringLiteral(
            "INSERT INTO members (gym_id, local_id, name, father_name, image_url, phone, cnic, age, weight, "
            "chest_size, belly_size, waist_size, arm_size, package, purpose, fee, last_fee_date, admission_fee, "
            "total, due_fee, joining_date, join_time, coming_fee_date, password_enc, is_active, join_month, "
            "join_year) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '1', ?, ?)"),
        {gymId,
         localId,
         p.name,
         p.fatherName,
         imageUrl,
         p.phone,
         p.cnic,
         p.age,
         p.weight,
         p.chest,
         p.belly,
         p.waist,
         p.arm,
         p.package,
         p.purpose,
         p.fee,
         joinDate,
         p.admissionFee,
         p.total,
         remaining,
         joinDate,
         joinTime,
         WireDate::format(WireDate::nextMonth(joined)),
         m_context.secrets().seal(password),
         joined.month(),
         joined.year()});
    // The first payment (admission fee and the first month) is the member's first fee record.
    const QString month = WireDate::feeMonthName(joined.month());
    // The fee row stores the year as text, while month_no, recv_month and recv_year take numbers.
    const QString year = QString::number(joined.year());
    // The fee row records the whole total as amount and the unpaid part as remaining_amount. Its
    // returned id links the due and the payment below to it.
    const qint64 feeId = tx.insert(
        TableWrite::adds(Table::Fees),
        QStringLiteral("INSERT INTO fees (gym_id, student_id, name, father_name, image_url, amount, recieve_date, "
                       "month, month_no, year, taken_by, remaining_amount, recv_month, recv_year) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id"),
        {gymId, localId, p.name, p.fatherName, imageUrl, p.total, joinDate, month, joined.month(), year, admin,
         remaining, joined.month(), joined.year()});
    // A due opens only when something is left unpaid. For example, total 3000 with remaining 500
    // opens a 500 due "Admission and <month> <year> Fee".
    if (remaining.toLongLong() != 0) {
        tx.exec(TableWrite::adds(Table::Pendings),
                QStringLiteral("INSERT INTO pendings (gym_id, fee_id, student_id, name, father_name, image_url, "
                               "total_amount, pending_amount, date, regarding) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {gymId, feeId, localId, p.name, p.fatherName, imageUrl, p.total, remaining, joinDate,
                 QStringLiteral("Admission and %1 %2 Fee").arg(month, year)});
    }
    // The payment is what was handed over: 3000 − 500 = 2500 in the example, and nothing is
    // written when the whole total is left owed. pendingId 0 marks it as a fee, not a received
    // due.
    Payments::record(tx,
                     {gymId, localId, p.name, p.fatherName, imageUrl, p.total.toLongLong() - remaining.toLongLong(),
                      joinDate, month, year, admin, remaining.toLongLong(), feeId, 0});
    m_context.notify(tx, gymId, QStringLiteral("New Member"),
                     QStringLiteral("%1 (ID %2) has joined the gym.").arg(p.name).arg(localId));
    // keep() comes only after commit returns, so a commit that throws still removes the new photo.
    tx.commit();
    guard.keep();
    return ApiReply::message(
        200, QStringLiteral("Member Successfully added"),
        {{QStringLiteral("id"), QString::number(localId)}, {QStringLiteral("fee_id"), QString::number(feeId)}});
}

ApiReply MembersApi::editStudent(const ApiRequest& request, const QString& gymId)
{
    const qint64 localId = request.number("id");
    const Particulars p = Particulars::read(request);
    const QString joinDate = request.date("date");
    const QString isActive = request.required("isActive");
    const auto image = request.file("image");
    const QDate joined = WireDate::parse(joinDate);

    // With no file sent, newImage stays empty and the guard is built with an empty url.
    QString newImage;
    if (image)
        newImage = m_context.photos().save(*image);
    PhotoGuard guard(m_context.photos(), newImage);

    Database& db = m_context.db();
    Transaction tx(db, gymId);
    const auto member
        = db.row(QStringLiteral("SELECT image_url FROM members WHERE gym_id = ? AND local_id = ?"), {gymId, localId});
    // An unknown id answers 404 before any write, and the guard then removes a photo saved for
    // this request.
    if (!member)
        return ApiReply::message(404, QStringLiteral("Member not found"));
    const QString oldImage = member->value(QStringLiteral("image_url")).toString();
    const QString imageUrl = image ? newImage : oldImage;
    // Overwrites the particulars, the join date and the active flag. last_fee_date, due_fee,
    // join_time, coming_fee_date, the password and local_id keep their values.
    tx.exec(TableWrite::changes(Table::Members),
            QStringLiteral("UPDATE members SET name = ?, father_name = ?, image_url = ?, phone = ?, cnic = ?, "
                           "age = ?, weight = ?, chest_size = ?, belly_size = ?, waist_size = ?, arm_size = ?, "
                           "package = ?, purpose = ?, fee = ?, admission_fee = ?, total = ?, joining_date = ?, "
                           "is_active = ?, join_month = ?, join_year = ? WHERE gym_id = ? AND local_id = ?"),
            {p.name,   p.fatherName, imageUrl,       p.phone,       p.cnic,    p.age,  p.weight,       p.chest,
             p.belly,  p.waist,      p.arm,          p.package,     p.purpose, p.fee,  p.admissionFee, p.total,
             joinDate, isActive,     joined.month(), joined.year(), gymId,     localId});
    if (image) {
        // Fee and due rows show the member's photo too; the old file is about to go.
        tx.exec(TableWrite::changes(Table::Fees),
                QStringLiteral("UPDATE fees SET image_url = ? WHERE gym_id = ? AND student_id = ?"),
                {imageUrl, gymId, localId});
        tx.exec(TableWrite::changes(Table::Pendings),
                QStringLiteral("UPDATE pendings SET image_url = ? WHERE gym_id = ? AND student_id = ?"),
                {imageUrl, gymId, localId});
    }
    tx.commit();
    guard.keep();
    // The old file is removed only when it was replaced and the commit succeeded. If the commit
    // throws, the old photo stays with the rows that still name it.
    if (image)
        m_context.photos().remove(oldImage);
    return ApiReply::message(200, QStringLiteral("Member Updated Successfully"));
}

ApiReply MembersApi::deleteStudent(const ApiRequest& request, const QString& gymId)
{
    const qint64 localId = request.number("id");
    // "image" is part of the request, but only the photo stored for this member is removed.
    request.required("image");
    Database& db = m_context.db();
    Transaction tx(db, gymId);
    const auto member
        = db.row(QStringLiteral("SELECT image_url FROM members WHERE gym_id = ? AND local_id = ?"), {gymId, localId});
    // An unknown id answers 404 with nothing deleted.
    if (!member)
        return ApiReply::message(404, QStringLiteral("Member not found"));
    // Dependent rows go first, matched by student_id = local_id. The payments book is not touched,
    // so past days' collections keep this member's money.
    for (const Table table : {Table::Fees, Table::Pendings, Table::Attendance})
        tx.exec(TableWrite::changes(table),
                QStringLiteral("DELETE FROM %1 WHERE gym_id = ? AND student_id = ?").arg(tableName(table)),
                {gymId, localId});
    tx.exec(TableWrite::changes(Table::Members),
            QStringLiteral("DELETE FROM members WHERE gym_id = ? AND local_id = ?"), {gymId, localId});
    tx.commit();
    // The stored photo is removed only after the rows that name it are gone.
    m_context.photos().remove(member->value(QStringLiteral("image_url")).toString());
    return ApiReply::message(200, QStringLiteral("Member Deleted Successfully"));
}
