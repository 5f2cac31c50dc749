// Attendance at gym scale: a busy day's attendances (default 1,500) joined to 20,000 members and
// drawn as the first page of "View Attendees", and a member's month calendar built from a month of
// records. The service is not involved: records are read by the same JSON readers as an answer.
//
//   bench_attendance [--members N] [--attendances N] [--runs R]

#include "records/Attendance.h"
#include "records/Student.h"
#include "ui/attendance/AttendanceMonth.h"
#include "ui/attendance/AttendeeListModel.h"
#include "ui/attendance/AttendeeRowDelegate.h"
#include "ui/shell/Theme.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QListView>

#include <algorithm>
#include <cstdio>

namespace {

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Theme::install(app);
    int memberCount = 20000;
    int attendanceCount = 1500;
    int runs = 7;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == "--members")
            memberCount = args[i + 1].toInt();
        else if (args[i] == "--attendances")
            attendanceCount = args[i + 1].toInt();
        else if (args[i] == "--runs")
            runs = args[i + 1].toInt();
    }

    QList<Student> members;
    for (int i = 1; i <= memberCount; ++i)
        members.append(Student::fromJson(QJsonObject{{"local_id", QString::number(i)},
                                                     {"name", QStringLiteral("Member %1").arg(i)},
                                                     {"father_name", QStringLiteral("Father %1").arg(i)},
                                                     {"image_url", i % 3 ? QString() : QStringLiteral("uploads/%1.jpg").arg(i)}}));
    QList<QJsonObject> answer;
    for (int i = 0; i < attendanceCount; ++i)
        answer.append(QJsonObject{{"id", QString::number(i)},
                                  {"student_id", QString::number(1 + (i * 7919) % (memberCount + 50))},
                                  {"date", "05 Mar, 2025"},
                                  {"time", "08:15:00"}});

    QList<double> readMs, joinMs, paintMs, monthMs;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        QList<Attendance> records;
        records.reserve(answer.size());
        for (const QJsonObject& object : answer)
            records.append(Attendance::fromJson(object));
        readMs.append(clock.nsecsElapsed() / 1e6);

        QListView view;
        view.resize(1000, 700);
        view.setUniformItemSizes(true);
        AttendeeListModel model;
        view.setModel(&model);
        view.setItemDelegate(new AttendeeRowDelegate(&view));
        clock.restart();
        model.setMembers(members);
        model.setRecords(std::move(records));
        joinMs.append(clock.nsecsElapsed() / 1e6);
        clock.restart();
        view.grab();
        paintMs.append(clock.nsecsElapsed() / 1e6);

        clock.restart();
        QStringList present;
        for (int day = 1; day <= 31; day += 2)
            present.append(QStringLiteral("%1 Mar, 2025").arg(day, 2, 10, QLatin1Char('0')));
        int green = 0;
        const QStringList labels = AttendanceMonth::dayLabels(2025, 3);
        const QStringList header = AttendanceMonth::weekHeader(QDate(2025, 3, 1));
        for (const QString& label : labels)
            green += AttendanceMonth::isPresent(label, present) ? 1 : 0;
        monthMs.append(clock.nsecsElapsed() / 1e6);
        if (green != 16 || header.first() != QLatin1String("Sat"))
            return 1;
    }
    std::printf("%d attendances, %d members, median of %d runs\n", attendanceCount, memberCount, runs);
    std::printf("read records            : %8.2f ms\n", median(readMs));
    std::printf("join to members (model) : %8.2f ms\n", median(joinMs));
    std::printf("first page drawn        : %8.2f ms\n", median(paintMs));
    std::printf("month labels and header : %8.3f ms\n", median(monthMs));
    return 0;
}
