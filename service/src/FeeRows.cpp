#include "FeeRows.h"

QString FeeRows::selectFees()
{
    // Both lists end with a space so callers can append a WHERE clause directly. taken_by is
    // aliased in quotes to keep the camel-case name the client reads.
    return QStringLiteral("SELECT id, student_id, name, image_url, father_name, amount, recieve_date, month, year, "
                          "taken_by AS \"takenBy\", remaining_amount FROM fees ");
}

QString FeeRows::selectPendings()
{
    return QStringLiteral("SELECT id, student_id, name, image_url, father_name, total_amount, pending_amount, "
                          "taken_by AS \"takenBy\", date, recieve_date, regarding, status, note FROM pendings ");
}
