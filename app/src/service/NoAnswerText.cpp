/*
 * Words the message shown when the service does not answer within a time limit. It opens with the
 * limit in whole seconds. For the listed writes it then warns that the change may already have
 * happened and says where to check; for every other endpoint it ends with a generic retry hint.
 */
#include "service/NoAnswerText.h"

namespace {

// For a write: what may have happened and where to look. Empty for reads.
QString whatMayHaveHappened(Endpoint endpoint)
{
    using E = Endpoint;
    // Each listed endpoint gets a text naming where to check before repeating the action, because
    // a missing answer leaves it unknown whether the change was applied. Any endpoint without a
    // case returns an empty string.
    switch (endpoint) {
    case E::AddFee:
        return QStringLiteral("The fee may have been saved: look at the member's fee records before taking it again.");
    case E::AddStudent:
        return QStringLiteral("The member may have been registered: look at the member list before registering again.");
    case E::EditStudent:
        return QStringLiteral("The changes may have been saved: look at the member's details before saving again.");
    case E::DeleteStudent:
        return QStringLiteral("The member may have been deleted: look at the member list before deleting again.");
    case E::UpdatePendingFee:
        return QStringLiteral(
            "The due may have been received: look at \"Cleared Dues Records\" before receiving it again.");
    case E::DeletePendingFee:
        return QStringLiteral("The due may have been deleted: look at the dues records before deleting it again.");
    case E::DeleteAllPendingRecord:
        return QStringLiteral(
            "The received dues may have been deleted: look at \"Cleared Dues Records\" before trying again.");
    case E::UpdateGymFee:
        return QStringLiteral("The fees may have been changed: sign in again to read them before changing them again.");
    case E::UpdateUpComingFeeDate:
        return QStringLiteral(
            "The next fee date may have been moved: look at the member's details before moving it again.");
    case E::MarkStudentAttendance:
        return QStringLiteral(
            "The attendance may have been marked: look at \"View Attendees\" before marking it again.");
    case E::AddExpence:
        return QStringLiteral("The expense may have been saved: look at \"View Expences\" before adding it again.");
    case E::DeleteExpence:
        return QStringLiteral("The expense may have been deleted: look at \"View Expences\" before deleting it again.");
    case E::AddInventoryItem:
        return QStringLiteral("The item may have been added: look at \"View Inventory\" before adding it again.");
    case E::UpdateInventory:
        return QStringLiteral("The item may have been updated: look at \"View Inventory\" before updating it again.");
    case E::DeleteInventory:
        return QStringLiteral("The item may have been deleted: look at \"View Inventory\" before deleting it again.");
    case E::AddProductSale:
        return QStringLiteral("The sale may have been recorded: look at \"View Sales\" before selling it again.");
    case E::DeleteSale:
        return QStringLiteral("The sale may have been deleted: look at \"View Sales\" before deleting it again.");
    case E::AddAdmin:
        return QStringLiteral("The admin may have been added: look at \"All Admins\" before adding again.");
    case E::DeleteAdmin:
        return QStringLiteral("The admin may have been deleted: look at \"All Admins\" before deleting again.");
    // This case has no screen to look at: the useful step is to try the new sign-in if the old one
    // fails.
    case E::UpdateSuperAdminLogin:
        return QStringLiteral("The sign-in may have been changed: if the old one no longer works, use the new one.");
    case E::ClearAllNotifications:
        return QStringLiteral("The notifications may have been cleared: look at them before clearing again.");
    default: return {};
    }
}

} // namespace

QString NoAnswerText::forEndpoint(Endpoint endpoint, std::chrono::milliseconds limit)
{
    // std::chrono::ceil rounds any fraction up, so the message never names a shorter wait than the
    // limit: 1500 ms reads as 2 seconds, 1000 ms as 1, and 1 ms as 1.
    const auto seconds = std::chrono::ceil<std::chrono::seconds>(limit).count();
    // The singular is used only for exactly one second; a zero limit reads as "0 seconds".
    const QString head = QStringLiteral("The gym service did not answer in %1 %2.")
                             .arg(seconds)
                             .arg(seconds == 1 ? QStringLiteral("second") : QStringLiteral("seconds"));
    const QString after = whatMayHaveHappened(endpoint);
    // A single blank joins the two parts, for example "The gym service did not answer in 2
    // seconds. Check the connection and try again."
    return head + QLatin1Char(' ') + (after.isEmpty() ? QStringLiteral("Check the connection and try again.") : after);
}
