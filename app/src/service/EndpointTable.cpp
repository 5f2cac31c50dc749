/*
 * Holds the fixed list of service endpoints and answers lookups on it: all() builds the table once
 * and keeps it, entry() scans it for one endpoint, and valueParameters() narrows an entry's
 * parameter names to those that carry a caller's value. Each row pairs an Endpoint with its path,
 * its request form, its parameter names in send order and, for some writes, the flag that writes
 * blanks as plus signs. The table is never changed after its first use.
 */
#include "service/EndpointTable.h"

#include <stdexcept>

namespace {

using Form = EndpointTable::Form;
// Short aliases for the three request forms, so each row below fits on a line or two.
constexpr Form U = Form::JsonUtf8;
constexpr Form J = Form::Json;
constexpr Form M = Form::Multipart;

// The parameter order in each row is the order the values are sent, so reordering a list changes
// the request even when the names stay the same.
QList<EndpointTable::Entry> buildTable()
{
    using E = Endpoint;
    // A row ending in true sets blankAsPlus; rows without it keep the default false.
    // UpdateGymFee's empty first name and AddAdmin's "type=0" are fixed text that isFixedText
    // picks out, so they are sent verbatim and never matched to a caller's value.
    return {
        {E::ZentaraLogin, "/Test/zentaraLogin.php", U, {"username", "password", "gymId"}},
        {E::GetGymFeeInfo, "/Test/getGymFeeInfo.php", U, {"gymId"}},
        {E::AdminLogin, "/Test/adminLogin.php", U, {"username", "password", "gymId"}},
        {E::DashboardApi, "/Test/dashboardApi.php", U, {"date", "gymId"}},
        {E::GetNotificationsCount, "/Test/getNotificationsCount.php", U, {"gymId"}},
        {E::GetNotifications, "/Test/getNotifications.php", J, {"gymId"}},
        {E::ClearAllNotifications, "/Test/clearAllNotifications.php", J, {"gymId"}},
        {E::MarkStudentAttendance,
         "/Test/markStudentAttendance.php",
         U,
         {"id", "month", "year", "date", "time", "comingFeeDate", "gymId"}},
        {E::GetUpComingFeeDate, "/Test/getUpComingFeeDate.php", U, {"id", "gymId"}},
        {E::GetAttendanceByMonth, "/Test/getAttendanceByMonth.php", U, {"id", "month", "year", "gymId"}},
        {E::GetAttendanceByDate, "/Test/getAttendanceByDate.php", U, {"date", "gymId"}},
        {E::GetAllStudents, "/Test/getAllStudents.php", J, {"gymId"}},
        {E::AddStudent,
         "/Test/addStudent.php",
         M,
         {"gymId",           "name",     "fathername",   "phone", "cnic",     "weight",
          "chest",           "belly",    "waist",        "arm",   "age",      "package",
          "purpose",         "fee",      "feeFirstTime", "total", "joinDate", "joinTime",
          "remainingAmount", "password", "admin"}},
        {E::DeleteStudent, "/Test/deleteStudent.php", J, {"id", "image", "gymId"}},
        {E::EditStudent,
         "/Test/editStudent.php",
         M,
         {"id", "gymId", "name", "fathername", "phone", "cnic", "weight", "chest", "belly", "waist", "arm", "age",
          "package", "purpose", "fee", "feeFirstTime", "total", "date", "isActive"}},
        {E::GetAllAdmins, "/Test/getAllAdmins.php", J, {"gymId"}},
        {E::AddAdmin, "/Test/addAdmin.php", U, {"name", "type=0", "username", "password", "gymId"}},
        {E::DeleteAdmin, "/Test/deleteAdmin.php", J, {"username", "gymId"}},
        {E::UpdateSuperAdminLogin,
         "/Test/updateSuperAdminLogin.php",
         U,
         {"oldUsername", "oldPassword", "newUsername", "newpassword", "gymId"}},
        {E::AddFee,
         "/Test/addFee.php",
         U,
         {"id", "name", "fathername", "month", "year", "amount", "date", "image", "remaining", "takenBy", "gymId"}},
        {E::GetAllPendingofMember, "/Test/getAllPendingofMember.php", J, {"student_id", "gymId"}},
        {E::GetStudentFeeRecords, "/Test/getStudentFeeRecords.php", J, {"id", "gymId"}},
        {E::GetPendingofFeeRecord, "/Test/getPendingofFeeRecord.php", J, {"feeId", "gymId"}},
        {E::GetPendingDuesFeeRecords, "/Test/getPendingDuesFeeRecords.php", J, {"gymId"}},
        {E::GetClearPendingDuesRecords, "/Test/getClearPendingDuesRecords.php", J, {"gymId"}},
        {E::UpdatePendingFee,
         "/Test/updatePendingFee.php",
         J,
         {"id", "studentId", "amount", "name", "admin", "regarding", "gymId"}},
        {E::DeletePendingFee,
         "/Test/deletePendingFee.php",
         J,
         {"id", "studentId", "amount", "name", "admin", "regarding", "gymId"}},
        {E::DeleteAllPendingRecord, "/Test/deleteAllPendingRecord.php", J, {"gymId", "admin"}},
        {E::GetFeeRecordByMonth, "/Test/getFeeRecordByMonth.php", U, {"month", "year", "gymId"}},
        {E::GetDailyCollectedFeeRecords, "/Test/getDailyCollectedFeeRecords.php", U, {"date", "gymId"}},
        {E::GetMonthlyCollectedFeeRecords, "/Test/getMonthlyCollectedFeeRecords.php", U, {"month", "year", "gymId"}},
        {E::GetTodayFeePayingStudents, "/Test/getTodayFeePayingStudents.php", J, {"date", "gymId"}},
        {E::UpdateGymFee, "/Test/updateGymFee.php", U, {"", "standardFee", "premiumFee", "admissionFee", "gymId"}},
        {E::UpdateUpComingFeeDate, "/Test/updateUpComingFeeDate.php", U, {"gymId", "id", "date"}},
        {E::AddExpence, "/Test/addExpence.php", U, {"name", "amount", "month", "year", "date", "gymId"}},
        {E::GetExpences, "/Test/getExpences.php", J, {"month", "year", "gymId"}},
        {E::DeleteExpence, "/Test/deleteExpence.php", U, {"id", "gymId"}},
        {E::AddInventoryItem,
         "/Test/addInventoryItem.php",
         U,
         {"gymId", "name", "purchase_price", "selling_price", "quantity", "added_date"},
         true},
        {E::GetInventory, "/Test/getInventory.php", J, {"gymId"}},
        {E::UpdateInventory,
         "/Test/updateInventory.php",
         U,
         {"id", "gymId", "name", "purchase_price", "selling_price", "quantity", "added_date"},
         true},
        {E::DeleteInventory, "/Test/deleteInventory.php", U, {"id", "gymId"}},
        {E::AddProductSale,
         "/Test/addProductSale.php",
         U,
         {"inventoryId", "name", "purchase_price", "selling_price", "profit", "quantity", "total_bill", "month", "year",
          "date", "admin_name", "gymId"},
         true},
        {E::GetSalesByMonth, "/Test/getSalesByMonth.php", J, {"month", "year", "gymId"}},
        {E::DeleteSale, "/Test/deleteSale.php", U, {"id", "gymId"}},
    };
}

} // namespace

const QList<EndpointTable::Entry>& EndpointTable::all()
{
    // A function-local static is built on the first call only, with thread-safe initialization
    // guaranteed by C++11, and lives until program end, so every reference handed out stays valid.
    static const QList<Entry> table = buildTable();
    return table;
}

const EndpointTable::Entry& EndpointTable::entry(Endpoint endpoint)
{
    // A linear scan over the rows; if an endpoint appeared twice, its first row would be the one
    // returned.
    for (const Entry& e : all())
        if (e.endpoint == endpoint)
            return e;
    // An Endpoint with no row throws std::logic_error instead of returning a reference to nothing,
    // so each new Endpoint value needs a row in buildTable.
    throw std::logic_error("endpoint missing from the table");
}

bool EndpointTable::isFixedText(const QString& parameter)
{
    // Example: "type=0" and "" count as fixed text and "gymId" does not; an '=' anywhere in the
    // name is enough.
    return parameter.isEmpty() || parameter.contains(QLatin1Char('='));
}

QStringList EndpointTable::valueParameters(Endpoint endpoint)
{
    QStringList names;
    // Example: for AddAdmin this yields name, username, password, gymId, with "type=0" left out;
    // for UpdateGymFee the leading empty entry is dropped.
    for (const QString& p : entry(endpoint).parameters)
        if (!isFixedText(p))
            names << p;
    return names;
}
