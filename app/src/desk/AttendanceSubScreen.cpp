/*
 * Lists the attendance menu's three tiles and lays them out as one centred column with the default
 * tile style. Each tile's factory makes a new screen every time it is called.
 */
#include "desk/AttendanceSubScreen.h"

#include "ui/attendance/AttendanceScreen.h"
#include "ui/attendance/AttendeesByDate.h"
#include "ui/attendance/MarkStudentAttendance.h"

QList<MenuTile> AttendanceSubScreen::table()
{
    const QString icons = QStringLiteral("lib/assets/icons/");
    // All three leave the sixth field, the one feeTile passes as superAdminOnly, false.
    return {
        {"1", "Mark Attendance", "Mark Attendance", icons + "markattendancered.svg", icons + "markattendancegray.svg",
         false, [] { return new MarkStudentAttendance; }},
        {"2", "Attendance Records", "Attendance Records", icons + "attendancerecordsred.svg",
         icons + "attendancerecordsgray.svg", false, [] { return new AttendanceScreen; }},
        {"3", "View Attendees", "View Attendees", icons + "attendantbydatered.svg", icons + "attendantbydategray.svg",
         false, [] { return new AttendeesByDate; }},
    };
}

AttendanceSubScreen::AttendanceSubScreen(UpdateRightSideView updateRightSideView, QWidget* parent)
    : SectionMenu(std::move(updateRightSideView), parent)
{
    setObjectName(QStringLiteral("AttendanceSubScreen"));
    buildColumn(table(), HoverTile::Style{}, Column::Centred);
}
