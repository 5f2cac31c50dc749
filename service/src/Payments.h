#pragma once

#include <QString>

class Transaction;

// The book of money taken at the desk: one row for every rupee received, on the day it was
// received and under the admin who took it. Rows are only ever added, in the same transaction as
// the fee, registration or due they record, and carry the member's particulars as they were, so
// clearing dues or deleting a member never changes a day that has passed. The collection reports
// are read from here.
class Payments
{
public:
    struct Payment
    {
        QString gymId;
        qint64 studentId = 0;
        QString name, fatherName, imageUrl;
        qint64 amount = 0;   // what was handed over, never what is still owed
        QString receivedOn;  // "dd MMM, yyyy"
        QString month, year; // the month the money was for
        QString takenBy;
        qint64 remaining = 0; // what the fee left open, for the record's "remaining_amount"
        qint64 feeId = 0;
        qint64 pendingId = 0; // a received due; 0 for a fee or registration
    };

    // Adds the payment when money changed hands (an amount of 0 records nothing).
    static void record(Transaction& tx, const Payment& payment);

    // Columns in the shape of a fee record, so the collection answers read as fee records do.
    static QString selectAsFees();

    // Fills the book from fee and due rows written without it (a database made before it existed,
    // the demo gym): the paid part of every fee row on its receiving date and every received due
    // on its receive date. All gyms, or the one named.
    static void fillFromHistory(Transaction& tx, const QString& gymId = {});
};
