/*
 * Lists the attendance section's three menu tiles, each one's action being notAvailable with its
 * title, and lays them out as one centred column through the SectionMenu base.
 */
#include "ui/menus/AttendanceSubScreen.h"

QList<MenuTile> AttendanceSubScreen::table()
{
    const QString icons = QStringLiteral("lib/assets/icons/");
    return {
        {"1", "Mark Attendance", "Mark Attendance", icons + "markattendancered.svg", icons + "markattendancegray.svg",
         false, notAvailable("Mark Attendance")},
        {"2", "Attendance Records", "Attendance Records", icons + "attendancerecordsred.svg",
         icons + "attendancerecordsgray.svg", false, notAvailable("Attendance Records")},
        {"3", "View Attendees", "View Attendees", icons + "attendantbydatered.svg", icons + "attendantbydategray.svg",
         false, notAvailable("View Attendees")},
    };
}

AttendanceSubScreen::AttendanceSubScreen(UpdateRightSideView updateRightSideView, QWidget* parent)
    : SectionMenu(std::move(updateRightSideView), parent)
{
    setObjectName(QStringLiteral("AttendanceSubScreen"));
    // The same build as the admin menu: this section's tile table, the default tile style and a
    // centred column.
    buildColumn(table(), HoverTile::Style{}, Column::Centred);
}
