/*
 * Serves a gym's pending dues. Four list routes read the pendings table through the context's list
 * reader, filtered by member, fee record or status. Three write routes receive a due, delete one,
 * or delete every received one. Status is the text '0' while a due is open and '1' once received.
 * Receiving changes the due and adds a payment in one transaction, while the deletions run as
 * single statements through Transaction::changeAlone.
 */
#include "PendingDuesApi.h"

#include "ApiRequest.h"
#include "Database.h"
#include "FeeRows.h"
#include "Payments.h"
#include "Router.h"
#include "ServiceContext.h"
#include "Transaction.h"
#include "WireDate.h"

namespace {
const QString kOpen = QStringLiteral("0");
const QString kReceived = QStringLiteral("1");

// The single-due actions send the due's particulars too; only "id" selects it.
qint64 dueId(const ApiRequest& request)
{
    // Each of these must be present, but their values are discarded.
    for (const char* name : {"studentId", "amount", "name", "admin", "regarding"})
        request.required(name);
    return request.number("id");
}
} // namespace

PendingDuesApi::PendingDuesApi(ServiceContext& context)
    : m_context(context)
{}

void PendingDuesApi::addRoutes(Router& router)
{
    using M = Router::Method;
    // The reads name the pendings table they read, and the writes are plain GET routes.
    router.addList(QStringLiteral("getAllPendingofMember"), Table::Pendings,
                   [this](auto& r, auto& g) { return getAllPendingofMember(r, g); });
    router.addList(QStringLiteral("getPendingofFeeRecord"), Table::Pendings,
                   [this](auto& r, auto& g) { return getPendingofFeeRecord(r, g); });
    router.addList(QStringLiteral("getPendingDuesFeeRecords"), Table::Pendings,
                   [this](auto& r, auto& g) { return getPendingDuesFeeRecords(r, g); });
    router.addList(QStringLiteral("getClearPendingDuesRecords"), Table::Pendings,
                   [this](auto& r, auto& g) { return getClearPendingDuesRecords(r, g); });
    router.add(M::Get, QStringLiteral("updatePendingFee"), [this](auto& r, auto& g) { return updatePendingFee(r, g); });
    router.add(M::Get, QStringLiteral("deletePendingFee"), [this](auto& r, auto& g) { return deletePendingFee(r, g); });
    router.add(M::Get, QStringLiteral("deleteAllPendingRecord"),
               [this](auto& r, auto& g) { return deleteAllPendingRecord(r, g); });
}

ApiReply PendingDuesApi::getAllPendingofMember(const ApiRequest& request, const QString& gymId)
{
    // Lists only the member's open dues, in id order.
    return ApiReply::list(m_context.listRows(
        FeeRows::selectPendings() + QStringLiteral("WHERE gym_id = ? AND student_id = ? AND status = ? ORDER BY id"),
        {gymId, request.number("student_id"), kOpen}));
}

ApiReply PendingDuesApi::getPendingofFeeRecord(const ApiRequest& request, const QString& gymId)
{
    // Lists every due of one fee record, open or received.
    return ApiReply::list(
        m_context.listRows(FeeRows::selectPendings() + QStringLiteral("WHERE gym_id = ? AND fee_id = ? ORDER BY id"),
                           {gymId, request.number("feeId")}));
}

ApiReply PendingDuesApi::getPendingDuesFeeRecords(const ApiRequest&, const QString& gymId)
{
    return ApiReply::list(m_context.listRows(
        FeeRows::selectPendings() + QStringLiteral("WHERE gym_id = ? AND status = ? ORDER BY id"), {gymId, kOpen}));
}

ApiReply PendingDuesApi::getClearPendingDuesRecords(const ApiRequest&, const QString& gymId)
{
    return ApiReply::list(m_context.listRows(
        FeeRows::selectPendings() + QStringLiteral("WHERE gym_id = ? AND status = ? ORDER BY id"), {gymId, kReceived}));
}

ApiReply PendingDuesApi::updatePendingFee(const ApiRequest& request, const QString& gymId)
{
    const qint64 id = dueId(request);
    // admin is read twice: once by the presence check in dueId and again here for its value.
    const QString admin = request.required("admin");
    Database& db = m_context.db();
    Transaction tx(db, gymId);
    // The LEFT JOIN brings the month and year of the fee the due belongs to, for the payment row.
    // A due whose fee row is gone is still found, without them.
    const auto due = db.row(QStringLiteral("SELECT p.student_id, p.name, p.father_name, p.image_url, p.pending_amount, "
                                           "p.fee_id, p.status, f.month, f.year FROM pendings p "
                                           "LEFT JOIN fees f ON f.id = p.fee_id WHERE p.gym_id = ? AND p.id = ?"),
                            {gymId, id});
    // An unknown id, or a due of another gym, answers 404 with nothing written.
    if (!due)
        return ApiReply::message(404, QStringLiteral("Pending record not found"));
    // A due is received once: a second desk, or the same request sent again after no answer came,
    // keeps the first receive date and receiver and counts nothing more.
    const auto text = [&](const char* key) { return due->value(QLatin1String(key)).toVariant().toString(); };
    if (text("status") != kOpen)
        return ApiReply::message(409, QStringLiteral("Pending Already Received"));
    const QString today = WireDate::today();
    // The receive date is the server's today, whatever the request sends. The payment is written
    // with remaining 0 and the due's id as pendingId, so it reads as a received due.
    tx.exec(TableWrite::changes(Table::Pendings),
            QStringLiteral("UPDATE pendings SET status = ?, taken_by = ?, recieve_date = ? "
                           "WHERE gym_id = ? AND id = ?"),
            {kReceived, admin, today, gymId, id});
    // The money taken is the due's own amount, whatever amount the request names.
    Payments::record(tx,
                     {gymId, text("student_id").toLongLong(), text("name"), text("father_name"), text("image_url"),
                      text("pending_amount").toLongLong(), today, text("month"), text("year"), admin, 0,
                      text("fee_id").toLongLong(), id});
    tx.commit();
    return ApiReply::message(200, QStringLiteral("Data Updated Successfully"));
}

ApiReply PendingDuesApi::deletePendingFee(const ApiRequest& request, const QString& gymId)
{
    const qint64 id = dueId(request);
    // changeAlone gives the number of rows changed, so 0 means no due with that id in this gym. A
    // due of either status is deleted, and any payment already recorded for it stays in the book.
    const int changed
        = Transaction::changeAlone(m_context.db(), gymId, TableWrite::changes(Table::Pendings),
                                   QStringLiteral("DELETE FROM pendings WHERE gym_id = ? AND id = ?"), {gymId, id});
    if (changed == 0)
        return ApiReply::message(404, QStringLiteral("Pending record not found"));
    return ApiReply::message(200, QStringLiteral("Data Updated Successfully"));
}

ApiReply PendingDuesApi::deleteAllPendingRecord(const ApiRequest& request, const QString& gymId)
{
    // admin must be present, though its value is not used.
    request.required("admin");
    // "Clear All" sits on the received dues list: it clears that list, never money still owed.
    Transaction::changeAlone(m_context.db(), gymId, TableWrite::changes(Table::Pendings),
                             QStringLiteral("DELETE FROM pendings WHERE gym_id = ? AND status = ?"),
                             {gymId, kReceived});
    // Answers 200 even when there was no received due to delete.
    return ApiReply::message(200, QStringLiteral("All pending records deleted successfully"));
}
