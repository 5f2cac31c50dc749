// Attendance at gym scale: a busy day's attendances (default 1,500) joined to 20,000 members and
// drawn as the first page of "View Attendees", and a member's month calendar built from a month of
// records. The service is not involved: the day's answer is built here as bytes and read as the
// attendance request reads it (ServiceClient::readListAnswer), beside the whole-object reading
// (charset decode, QJsonDocument, readers) of the same bytes.
//
//   bench_attendance [--members N] [--attendances N] [--runs R]

#include "records/Attendance.h"
#include "records/Student.h"
#include "service/ServiceClient.h"
#include "ui/attendance/AttendanceMonth.h"
#include "ui/attendance/AttendeeListModel.h"
#include "ui/attendance/AttendeeRowDelegate.h"
#include "ui/shell/Theme.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListView>

#include <algorithm>
#include <cstdio>

namespace {

// For an even count this takes the later of the two middle values: sorted {1,2,3,4} gives 3. No
// values gives 0.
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
    // Each flag takes the argument after it, so a flag given last is ignored, and a value that is
    // not a number reads as 0.
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == "--members")
            memberCount = args[i + 1].toInt();
        else if (args[i] == "--attendances")
            attendanceCount = args[i + 1].toInt();
        else if (args[i] == "--runs")
            runs = args[i + 1].toInt();
    }

    QList<Student> members;
    // Members get local ids 1 to memberCount; only those whose number divides by 3 have an image
    // path.
    for (int i = 1; i <= memberCount; ++i)
        members.append(
            Student::fromJson(QJsonObject{{"local_id", QString::number(i)},
                                          {"name", QStringLiteral("Member %1").arg(i)},
                                          {"father_name", QStringLiteral("Father %1").arg(i)},
                                          {"image_url", i % 3 ? QString() : QStringLiteral("uploads/%1.jpg").arg(i)}}));
    QJsonArray data;
    // Member ids run from 1 to memberCount + 50, so some records match no member. With 20,000
    // members, i = 3 gives 1 + 23757 % 20050 = 3708.
    for (int i = 0; i < attendanceCount; ++i)
        data.append(QJsonObject{{"id", QString::number(i)},
                                {"student_id", QString::number(1 + (i * 7919) % (memberCount + 50))},
                                {"date", "05 Mar, 2025"},
                                {"time", "08:15:00"}});
    // The answer is built once, so both readings parse the same bytes in every run.
    const QByteArray answer = QJsonDocument(QJsonObject{{"message", "DATA FETCHED SUCCESSFULLY"}, {"data", data}})
                                  .toJson(QJsonDocument::Compact);

    QList<double> wholeMs, readMs, joinMs, paintMs, monthMs;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        {
            const ServiceAnswer whole{
                200, ServiceClient::parseObject(ServiceClient::decodeBody(answer, "application/json"))};
            const QList<Attendance> before = whole.records<Attendance>();
            Q_UNUSED(before);
        }
        wholeMs.append(clock.nsecsElapsed() / 1e6);
        clock.restart();
        QList<Attendance> records
            = ServiceClient::readListAnswer(200, answer, "application/json").records<Attendance>();
        readMs.append(clock.nsecsElapsed() / 1e6);

        // A new view and model each run, so every join starts from an empty model.
        QListView view;
        view.resize(1000, 700);
        view.setUniformItemSizes(true);
        AttendeeListModel model;
        view.setModel(&model);
        view.setItemDelegate(new AttendeeRowDelegate(&view));
        clock.restart();
        // Members are set before records; the join time covers both calls.
        model.setMembers(members);
        model.setRecords(std::move(records));
        joinMs.append(clock.nsecsElapsed() / 1e6);
        clock.restart();
        // grab() renders the view into a pixmap, which times drawing the first page without
        // showing a window.
        view.grab();
        paintMs.append(clock.nsecsElapsed() / 1e6);

        clock.restart();
        QStringList present;
        // Every other day of March, 1 to 31, is present: 16 days, written as "01 Mar, 2025".
        for (int day = 1; day <= 31; day += 2)
            present.append(QStringLiteral("%1 Mar, 2025").arg(day, 2, 10, QLatin1Char('0')));
        int green = 0;
        const QStringList labels = AttendanceMonth::dayLabels(2025, 3);
        const QStringList header = AttendanceMonth::weekHeader(QDate(2025, 3, 1));
        for (const QString& label : labels)
            green += AttendanceMonth::isPresent(label, present) ? 1 : 0;
        monthMs.append(clock.nsecsElapsed() / 1e6);
        // Any other count of present days, or a week header not starting at "Sat", ends the
        // program with exit code 1 before anything is printed.
        if (green != 16 || header.first() != QLatin1String("Sat"))
            return 1;
    }
    std::printf("%d attendances, %d members, median of %d runs\n", attendanceCount, memberCount, runs);
    // The factor is whole-object time over list-reading time, so a value above 1 means the list
    // reading was faster.
    std::printf("answer bytes -> records : %8.2f ms (whole-object reading %.2f ms: %.1fx faster)\n", median(readMs),
                median(wholeMs), median(wholeMs) / median(readMs));
    std::printf("join to members (model) : %8.2f ms\n", median(joinMs));
    std::printf("first page drawn        : %8.2f ms\n", median(paintMs));
    std::printf("month labels and header : %8.3f ms\n", median(monthMs));
    return 0;
}
