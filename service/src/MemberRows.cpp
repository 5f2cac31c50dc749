/*
 * Builds the shared member SELECT and the rule that opens its sealed password column while rows
 * are rendered.
 */
#include "MemberRows.h"

#include "SecretBox.h"

QString MemberRows::select()
{
    return QStringLiteral(
        "SELECT id, local_id, gym_id AS subscriber_id, name, father_name, image_url, phone, cnic, age, weight, "
        "chest_size, belly_size, waist_size, arm_size, package, purpose, fee, last_fee_date, admission_fee, total, "
        "due_fee, joining_date, join_time, coming_fee_date, password_enc AS password, is_active AS \"isActive\" FROM "
        "members ");
}

Database::RevealedColumn MemberRows::revealedPassword(const SecretBox& secrets)
{
    // The lambda holds secrets by reference, so the SecretBox must outlive the returned column. A
    // password that cannot be opened shows as an empty string instead of failing the list.
    return {QStringLiteral("password"),
            [&secrets](const QString& sealed) { return secrets.open(sealed).value_or(QString()); }};
}
