// Fees, pending dues, collection reports, next fee dates, attendance, the dashboard
// and notifications, over HTTP.
#include "ServiceFixture.h"

#include <QDate>
#include <QJsonArray>
#include <QLocale>
#include <QTest>
#include <QThread>

// Slots run in declaration order and build on each other. takingAFee and nextFeeDate set the fee
// date that attendance uses, and notifications counts what the earlier slots produced in gym A.
class TestFeesAttendance : public QObject
{
    Q_OBJECT
    ServiceFixture f;
    QString member; // joined 15 Jan, 2026 with 500 unpaid

    QJsonArray list(const QString& endpoint, const HttpClient::Params& params)
    {
        // A missing "data" value gives an empty array.
        return f.http().get(endpoint, params).json.value("data").toArray();
    }
    // sentDue: the fee date the desk sends (read by it a moment before; the service trusts only its own).
    static HttpClient::Answer markWith(HttpClient& http, const QString& id, const QString& date, const QString& gymId,
                                       const QString& sentDue = QStringLiteral("01 Jan, 2100"))
    {
        // The date is parsed as "dd MMM, yyyy" in the C locale to derive the month name and year.
        // For example, "20 Mar, 2026" gives "March" and "2026".
        const QDate d = QLocale::c().toDate(date, "dd MMM, yyyy");
        // The time is fixed at 07:30:00, which attendance() reads back.
        return http.get("markStudentAttendance",
                        {{"id", id},
                         {"month", QLocale::c().monthName(d.month())},
                         {"year", QString::number(d.year())},
                         {"date", date},
                         {"time", "07:30:00"},
                         {"comingFeeDate", sentDue},
                         {"gymId", gymId}});
    }
    HttpClient::Answer mark(const QString& id, const QString& date, const QString& gymId)
    {
        // Uses the fixture's client and the default sent fee date of 01 Jan, 2100.
        return markWith(f.http(), id, date, gymId);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(f.setUp());
        // The fee taken later leaves 300 pending, and that due is one of the two open dues that
        // pendingDues expects.
        member = f.addMember(f.gymA(), "Fee Payer", "15 Jan, 2026", "500");
        QVERIFY(!member.isEmpty());
    }

    void takingAFee()
    {
        const auto a = f.addFee(f.gymA(), member, "Febuary", "2026", "2000", "16 Feb, 2026", "300");
        QCOMPARE(a.status, 200);
        QCOMPARE(a.message(), QString("Fee Successfully added"));
        // fee_id comes back as a string and selects this fee's dues below.
        QVERIFY(a.json.value("fee_id").isString());
        const QString feeId = a.json.value("fee_id").toString();
        // The same month again, in either spelling of February, is already paid.
        QCOMPARE(f.addFee(f.gymA(), member, "Febuary", "2026", "2000", "17 Feb, 2026").message(),
                 QString("Fee Already Paid"));
        QCOMPARE(f.addFee(f.gymA(), member, "February", "2026", "2000", "17 Feb, 2026").message(),
                 QString("Fee Already Paid"));
        // Unknown member, and gym B asking for gym A's member.
        QCOMPARE(f.addFee(f.gymA(), "999", "March", "2026", "2000", "01 Mar, 2026").status, 404);
        QCOMPARE(f.addFee(f.gymB(), member, "March", "2026", "2000", "01 Mar, 2026").status, 404);
        // A pending part of 2001 is larger than the 2000 amount and is refused with 400.
        QCOMPARE(f.addFee(f.gymA(), member, "March", "2026", "2000", "01 Mar, 2026", "2001").status, 400);

        // The next fee date moves to the same day of the month after the month paid.
        const QJsonObject m = f.member(f.gymA(), member);
        // February is paid and the member joined on the 15th, so the next fee date is 15 Mar,
        // 2026.
        QCOMPARE(m.value("coming_fee_date").toString(), QString("15 Mar, 2026"));
        QCOMPARE(m.value("last_fee_date").toString(), QString("16 Feb, 2026"));
        // The photo of the fee record is the member's own, not the one the request named.
        const QJsonArray fees = list("getStudentFeeRecords", {{"id", member}, {"gymId", f.gymA()}});
        // There are two fee records, and the February fee is the second.
        QCOMPARE(fees.size(), 2);
        QCOMPARE(fees.at(1).toObject().value("image_url").toString(), m.value("image_url").toString());
        QCOMPARE(fees.at(1).toObject().value("month").toString(), QString("Febuary"));
        const QJsonArray dues = list("getPendingofFeeRecord", {{"feeId", feeId}, {"gymId", f.gymA()}});
        QCOMPARE(dues.size(), 1);
        // The fee's due holds the 300 left unpaid and carries the fee's date.
        QCOMPARE(dues.first().toObject().value("pending_amount").toString(), QString("300"));
        QCOMPARE(dues.first().toObject().value("date").toString(), QString("16 Feb, 2026"));
    }

    void feeReports()
    {
        // February holds only this fee. The other record falls in January, as the monthly
        // collection below shows.
        QCOMPARE(list("getFeeRecordByMonth", {{"month", "Febuary"}, {"year", "2026"}, {"gymId", f.gymA()}}).size(), 1);
        QCOMPARE(
            f.http().get("getFeeRecordByMonth", {{"month", "April"}, {"year", "2026"}, {"gymId", f.gymA()}}).status,
            404);
        QCOMPARE(
            f.http().get("getFeeRecordByMonth", {{"month", "Febuary"}, {"year", "2026"}, {"gymId", f.gymB()}}).status,
            404);
        QCOMPARE(list("getDailyCollectedFeeRecords", {{"date", "16 Feb, 2026"}, {"gymId", f.gymA()}}).size(), 1);
        QCOMPARE(
            list("getMonthlyCollectedFeeRecords", {{"month", "January"}, {"year", "2026"}, {"gymId", f.gymA()}}).size(),
            1);
        // The member's next fee date of 15 Mar, 2026 puts them on that day's list.
        const QJsonArray today = list("getTodayFeePayingStudents", {{"date", "15 Mar, 2026"}, {"gymId", f.gymA()}});
        QCOMPARE(today.size(), 1);
        QCOMPARE(today.first().toObject().value("local_id").toString(), member);
        QCOMPARE(ServiceFixture::nonStringKeys(today.first().toObject()), QStringList());
        // A date not in "dd MMM, yyyy" form, such as ISO, is refused with 400.
        QCOMPARE(f.http().get("getDailyCollectedFeeRecords", {{"date", "2026-02-16"}, {"gymId", f.gymA()}}).status,
                 400);
    }

    void pendingDues()
    {
        const QJsonArray open = list("getAllPendingofMember", {{"student_id", member}, {"gymId", f.gymA()}});
        QCOMPARE(open.size(), 2);
        QCOMPARE(list("getPendingDuesFeeRecords", {{"gymId", f.gymA()}}).size(), 2);
        // Nothing has been cleared yet, so the cleared list answers 404.
        QCOMPARE(f.http().get("getClearPendingDuesRecords", {{"gymId", f.gymA()}}).status, 404);
        QCOMPARE(f.http().get("getPendingDuesFeeRecords", {{"gymId", f.gymB()}}).status, 404);

        const QJsonObject first = open.at(0).toObject();
        // Builds one due's request from its row, taking the amount from total_amount and copying
        // regarding.
        const auto params = [&](const QJsonObject& due, const QString& gymId) {
            return HttpClient::Params{{"id", due.value("id").toString()},
                                      {"studentId", member},
                                      {"amount", due.value("total_amount").toString()},
                                      {"name", "Fee Payer"},
                                      {"admin", "Desk & Co"},
                                      {"regarding", due.value("regarding").toString()},
                                      {"gymId", gymId}};
        };
        // Gym B cannot receive gym A's due, and both counts stay as they were.
        QCOMPARE(f.http().get("updatePendingFee", params(first, f.gymB())).status, 404);
        const auto received = f.http().get("updatePendingFee", params(first, f.gymA()));
        QCOMPARE(received.status, 200);
        QCOMPARE(received.message(), QString("Data Updated Successfully"));
        const QJsonArray cleared = list("getClearPendingDuesRecords", {{"gymId", f.gymA()}});
        QCOMPARE(cleared.size(), 1);
        // The received due moves to the cleared list, with the admin as takenBy and a receive date
        // filled in.
        QCOMPARE(cleared.first().toObject().value("takenBy").toString(), QString("Desk & Co"));
        QVERIFY(!cleared.first().toObject().value("recieve_date").toString().isEmpty());
        QCOMPARE(list("getPendingDuesFeeRecords", {{"gymId", f.gymA()}}).size(), 1);

        const QJsonObject second = open.at(1).toObject();
        const auto deleted = f.http().get("deletePendingFee", params(second, f.gymA()));
        QCOMPARE(deleted.message(), QString("Data Updated Successfully"));
        // After the second due is deleted, no pending dues remain, so the list answers 404, and
        // deleting it again also gives 404.
        QCOMPARE(f.http().get("getPendingDuesFeeRecords", {{"gymId", f.gymA()}}).status, 404);
        QCOMPARE(f.http().get("deletePendingFee", params(second, f.gymA())).status, 404);

        const auto all = f.http().get("deleteAllPendingRecord", {{"gymId", f.gymA()}, {"admin", "Desk"}});
        QCOMPARE(all.message(), QString("All pending records deleted successfully"));
        // deleteAllPendingRecord also empties the cleared list.
        QCOMPARE(f.http().get("getClearPendingDuesRecords", {{"gymId", f.gymA()}}).status, 404);
    }

    void nextFeeDate()
    {
        // 20 Mar, 2026 becomes the fee date that attendance() tests against.
        const auto a
            = f.http().get("updateUpComingFeeDate", {{"gymId", f.gymA()}, {"id", member}, {"date", "20 Mar, 2026"}});
        QCOMPARE(a.status, 200);
        QCOMPARE(a.message(), QString("Data Updated successfully"));
        QCOMPARE(f.member(f.gymA(), member).value("coming_fee_date").toString(), QString("20 Mar, 2026"));
        QCOMPARE(f.http()
                     .get("updateUpComingFeeDate", {{"gymId", f.gymB()}, {"id", member}, {"date", "20 Mar, 2026"}})
                     .status,
                 404);
        // A date that is not in "dd MMM, yyyy" form is refused with 400.
        QCOMPARE(
            f.http().get("updateUpComingFeeDate", {{"gymId", f.gymA()}, {"id", member}, {"date", "tomorrow"}}).status,
            400);

        const auto read = f.http().get("getUpComingFeeDate", {{"id", member}, {"gymId", f.gymA()}});
        QCOMPARE(read.status, 200);
        QCOMPARE(read.message(), QString("Data fetched successfully"));
        QCOMPARE(read.json.value("data").toObject().value("coming_fee_date").toString(), QString("20 Mar, 2026"));
        QCOMPARE(f.http().get("getUpComingFeeDate", {{"id", "999"}, {"gymId", f.gymA()}}).status, 404);
    }

    // Desks marking one member's day at the same moment: one of them marks it, the others are
    // told it is marked already, and the day has one row.
    void oneDayMarkedAtOnceByManyDesksIsMarkedOnce_data()
    {
        // Each row makes its own gym, so the rows never share members or attendance.
        QTest::addColumn<QString>("gymBase");
        QTest::addColumn<QString>("sentDue");
        // The member's own fee date (the mark is tried in one statement first), and another one.
        QTest::newRow("stored date sent") << "desks-stored"
                                          << "01 May, 2026";
        QTest::newRow("other date sent") << "desks-other"
                                         << "01 Jan, 2100";
    }
    void oneDayMarkedAtOnceByManyDesksIsMarkedOnce()
    {
        QFETCH(QString, gymBase);
        QFETCH(QString, sentDue);
        const QString gym = f.service().addGym(gymBase);
        const QString twin = f.addMember(gym, "Busy Morning", "01 Apr, 2026");
        QVERIFY(!twin.isEmpty());
        // 6 desks × 12 days make 72 requests. Each day must give exactly 1 success and 5 "already
        // marked" answers.
        constexpr int desks = 6;
        constexpr int days = 12;
        QStringList answers[desks];
        QList<QThread*> threads;
        for (int d = 0; d < desks; ++d) {
            // Each thread has its own HttpClient and writes only to its own answers[d], so the
            // threads share no list.
            threads.append(QThread::create([&, d] {
                HttpClient http(f.service().baseUrl());
                for (int day = 1; day <= days; ++day)
                    answers[d].append(
                        markWith(http, twin, QStringLiteral("%1 Apr, 2026").arg(day, 2, 10, QChar('0')), gym, sentDue)
                            .message());
            }));
            threads.last()->start();
        }
        for (QThread* thread : threads) {
            // Each thread gets up to 120 seconds. A thread is deleted only after it has finished.
            QVERIFY(thread->wait(120000));
            delete thread;
        }
        for (int day = 0; day < days; ++day) {
            QStringList told;
            for (const QStringList& desk : answers)
                told.append(desk.value(day));
            QCOMPARE(told.count("Attendance Marked Successfully"), 1);
            QCOMPARE(told.count("Attendance Already Marked"), desks - 1);
        }
        const QJsonArray month
            = list("getAttendanceByMonth", {{"id", twin}, {"month", "April"}, {"year", "2026"}, {"gymId", gym}});
        // Twelve rows for the month confirm that no day was written twice.
        QCOMPARE(month.size(), days);
    }

    void attendance()
    {
        // Fee date 20 Mar, 2026: that day is still covered, the day after is not.
        QCOMPARE(mark(member, "20 Mar, 2026", f.gymA()).message(), QString("Attendance Marked Successfully"));
        QCOMPARE(mark(member, "20 Mar, 2026", f.gymA()).message(), QString("Attendance Already Marked"));
        QCOMPARE(mark(member, "21 Mar, 2026", f.gymA()).message(), QString("Your Fee is not PAID"));
        // An unknown member, and gym B asking for gym A's member, both give 404.
        QCOMPARE(mark("999", "20 Mar, 2026", f.gymA()).status, 404);
        QCOMPARE(mark(member, "20 Mar, 2026", f.gymB()).status, 404);
        // 19 Mar is before the fee date, so it is covered and marked.
        QCOMPARE(mark(member, "19 Mar, 2026", f.gymA()).status, 200);

        const QJsonArray month
            = list("getAttendanceByMonth", {{"id", member}, {"month", "March"}, {"year", "2026"}, {"gymId", f.gymA()}});
        // Two rows: 20 Mar, marked first and listed first, then 19 Mar.
        QCOMPARE(month.size(), 2);
        const QJsonObject row = month.first().toObject();
        QCOMPARE(row.value("date").toString(), QString("20 Mar, 2026"));
        QCOMPARE(row.value("time").toString(), QString("07:30:00"));
        QCOMPARE(row.value("student_id").toString(), member);
        QCOMPARE(row.value("month").toString(), QString("March"));
        QCOMPARE(ServiceFixture::nonStringKeys(row), QStringList());
        // An id of "12.5" matches no member and gives 404.
        QCOMPARE(f.http()
                     .get("getAttendanceByMonth",
                          {{"id", "12.5"}, {"month", "March"}, {"year", "2026"}, {"gymId", f.gymA()}})
                     .status,
                 404);
        QCOMPARE(list("getAttendanceByDate", {{"date", "19 Mar, 2026"}, {"gymId", f.gymA()}}).size(), 1);
        // Gym B sees none of gym A's attendance.
        QCOMPARE(f.http().get("getAttendanceByDate", {{"date", "19 Mar, 2026"}, {"gymId", f.gymB()}}).status, 404);
    }

    // The desk sends the fee date it read; only the member's stored date decides (here 10 Jul, 2026).
    void attendanceGoesByTheStoredFeeDate_data()
    {
        QTest::addColumn<QString>("sentDue");
        QTest::addColumn<QString>("day");
        QTest::addColumn<bool>("otherGym");
        QTest::addColumn<QString>("told");
        // In the rows, the member joined on 10 Jun, 2026, so the stored fee date is 10 Jul. The
        // later, earlier and non-date rows show that the sent value changes nothing: 12 Jul is
        // refused, while 02 Jul and 03 Jul are marked.
        QTest::newRow("stored date, covered day") << "10 Jul, 2026"
                                                  << "01 Jul, 2026" << false << "Attendance Marked Successfully";
        QTest::newRow("stored date, same day again") << "10 Jul, 2026"
                                                     << "01 Jul, 2026" << false << "Attendance Already Marked";
        QTest::newRow("stored date, the fee date itself")
            << "10 Jul, 2026"
            << "10 Jul, 2026" << false << "Attendance Marked Successfully";
        QTest::newRow("stored date, day after it") << "10 Jul, 2026"
                                                   << "11 Jul, 2026" << false << "Your Fee is not PAID";
        QTest::newRow("later date than stored") << "10 Dec, 2026"
                                                << "12 Jul, 2026" << false << "Your Fee is not PAID";
        QTest::newRow("earlier date than stored") << "01 Jan, 2026"
                                                  << "02 Jul, 2026" << false << "Attendance Marked Successfully";
        QTest::newRow("not a date") << "-"
                                    << "03 Jul, 2026" << false << "Attendance Marked Successfully";
        QTest::newRow("another gym's member") << "10 Jul, 2026"
                                              << "04 Jul, 2026" << true << "Member not found";
    }
    void attendanceGoesByTheStoredFeeDate()
    {
        QFETCH(QString, sentDue);
        QFETCH(QString, day);
        QFETCH(bool, otherGym);
        QFETCH(QString, told);
        // The static locals are made once for all rows, so the rows share one member and their
        // attendance. The "same day again" row relies on the row before it.
        static const QString gym = f.service().addGym(QStringLiteral("fee-dates"));
        static const QString other = f.service().addGym(QStringLiteral("fee-dates-other"));
        static const QString member = f.addMember(gym, "Regular", "10 Jun, 2026");
        QVERIFY(!member.isEmpty());
        const auto answer = markWith(f.http(), member, day, otherGym ? other : gym, sentDue);
        QCOMPARE(answer.message(), told);
        // "Already Marked" still means one row for the day. A refusal, or a request made for the
        // other gym, means none.
        const bool marked = told != QLatin1String("Your Fee is not PAID") && !otherGym;
        // The check always reads the member's own gym, so the other-gym row must leave 04 Jul
        // empty there.
        const auto onDay = f.http().get("getAttendanceByDate", {{"date", day}, {"gymId", gym}});
        QCOMPARE(onDay.json.value("data").toArray().size(), marked ? 1 : 0);
    }

    void dashboardTotals()
    {
        f.addMember(f.gymA(), "Second", "02 Mar, 2026");
        // On 20 Mar, gym A has 2 members, 1 present (marked that day in attendance()), 1 added in
        // March (Second) and 1 admin.
        const auto a = f.http().get("dashboardApi", {{"date", "20 Mar, 2026"}, {"gymId", f.gymA()}});
        QCOMPARE(a.status, 200);
        // The totals must be JSON numbers, not strings.
        for (const char* key : {"total_students", "total_students_present", "added_this_month", "total_admins"})
            QVERIFY2(a.json.value(key).isDouble(), key);
        QCOMPARE(a.json.value("total_students").toInt(), 2);
        QCOMPARE(a.json.value("total_students_present").toInt(), 1);
        QCOMPARE(a.json.value("added_this_month").toInt(), 1);
        QCOMPARE(a.json.value("total_admins").toInt(), 1);
        const QJsonObject qr = a.json.value("qr_Data").toObject();
        QVERIFY(!qr.value("android_app_link").toString().isEmpty());
        QVERIFY(!qr.value("ios_app_link").toString().isEmpty());
        QCOMPARE(ServiceFixture::nonStringKeys(qr), QStringList());
        const auto b = f.http().get("dashboardApi", {{"date", "20 Mar, 2026"}, {"gymId", f.gymB()}});
        // Gym B has no members.
        QCOMPARE(b.json.value("total_students").toInt(), 0);
    }

    void refusedAttendanceNotifiesOncePerMemberAndDay()
    {
        // The phone app marks attendance without the desk key: asking again and again must not
        // fill the gym's notifications.
        const QString gym = f.service().addGym(QStringLiteral("flooded"));
        // Both members joined on 01 Jan, 2026 and have paid no fee, so every March day is refused.
        const QString late = f.addMember(gym, "Late", "01 Jan, 2026");
        const QString later = f.addMember(gym, "Later", "01 Jan, 2026");
        // Counts the "Fee Not Paid" notifications currently listed for the gym.
        const auto refusals = [&] {
            int n = 0;
            for (const QJsonValue& v : list("getNotifications", {{"gymId", gym}}))
                n += v.toObject().value("title").toString() == QLatin1String("Fee Not Paid");
            return n;
        };
        for (int i = 0; i < 25; ++i)
            QCOMPARE(mark(late, "10 Mar, 2026", gym).message(), QString("Your Fee is not PAID"));
        // 25 refusals of the same member and day make only 1 notification.
        QCOMPARE(refusals(), 1);
        QCOMPARE(mark(later, "10 Mar, 2026", gym).message(), QString("Your Fee is not PAID"));
        QCOMPARE(mark(late, "11 Mar, 2026", gym).message(), QString("Your Fee is not PAID"));
        QCOMPARE(mark(late, "11 Mar, 2026", gym).message(), QString("Your Fee is not PAID"));
        // A new member and a new day add one each: 1 + 1 + 1 = 3. The repeated 11 Mar request adds
        // none.
        QCOMPARE(refusals(), 3);
        // Cleared by the desk: the same member and day still make no second one.
        QCOMPARE(f.http().get("clearAllNotifications", {{"gymId", gym}}).status, 200);
        QCOMPARE(mark(late, "11 Mar, 2026", gym).message(), QString("Your Fee is not PAID"));
        // Clearing the list does not let the repeated member and day notify again, so the count
        // stays 0.
        QCOMPARE(f.http().get("getNotificationsCount", {{"gymId", gym}}).json.value("count").toInt(), 0);
    }

    void notifications()
    {
        // New members, the fee taken and the refused attendance of this gym.
        const auto count = f.http().get("getNotificationsCount", {{"gymId", f.gymA()}});
        QCOMPARE(count.status, 200);
        // The 4 notifications are two members joined, one fee taken and one refused day (21 Mar).
        // In that order, the refusal comes third.
        QCOMPARE(count.json.value("count").toInt(), 4);
        const QJsonArray all = list("getNotifications", {{"gymId", f.gymA()}});
        QCOMPARE(all.size(), 4);
        QCOMPARE(all.at(0).toObject().value("title").toString(), QString("New Member"));
        QCOMPARE(all.at(2).toObject().value("title").toString(), QString("Fee Not Paid"));
        QCOMPARE(ServiceFixture::nonStringKeys(all.at(0).toObject()), QStringList());
        // "date time" splits at the last space into the date and the time.
        const QString when = all.at(0).toObject().value("date_time").toString();
        // The part before the last space must parse as a "dd MMM, yyyy" date.
        QVERIFY(QLocale::c().toDate(when.left(when.lastIndexOf(' ')), "dd MMM, yyyy").isValid());
        QCOMPARE(f.http().get("getNotificationsCount", {{"gymId", f.gymB()}}).json.value("count").toInt(), 0);

        QCOMPARE(f.http().get("clearAllNotifications", {{"gymId", f.gymA()}}).status, 200);
        QCOMPARE(f.http().get("getNotifications", {{"gymId", f.gymA()}}).status, 404);
        // After clearing, the list answers 404 and the count is 0.
        QCOMPARE(f.http().get("getNotificationsCount", {{"gymId", f.gymA()}}).json.value("count").toInt(), 0);
    }

    void theSameMonthOfAnotherYearIsNotPaid_data()
    {
        QTest::addColumn<QString>("month");
        // Each row adds its own member, named after the month.
        QTest::newRow("March") << "March";
        QTest::newRow("Febuary, as the desk spells it") << "Febuary";
    }
    void theSameMonthOfAnotherYearIsNotPaid()
    {
        QFETCH(QString, month);
        const QString payer = f.addMember(f.gymA(), "Yearly Payer " + month, "10 Jan, 2026", "500");
        QVERIFY(!payer.isEmpty());
        // A fee is "already paid" only when both the month and the year match. The same month is
        // accepted in 2026 and in 2027, and only the repeat in 2027 is refused.
        QCOMPARE(f.addFee(f.gymA(), payer, month, "2026", "2000", "10 Jan, 2026").message(),
                 QString("Fee Successfully added"));
        QCOMPARE(f.addFee(f.gymA(), payer, month, "2027", "2000", "10 Jan, 2027").message(),
                 QString("Fee Successfully added"));
        QCOMPARE(f.addFee(f.gymA(), payer, month, "2027", "2000", "11 Jan, 2027").message(),
                 QString("Fee Already Paid"));
        QStringList years;
        for (const auto& fee : list("getStudentFeeRecords", {{"id", payer}, {"gymId", f.gymA()}})) {
            if (fee.toObject().value("month").toString() == month)
                years << fee.toObject().value("year").toString();
        }
        // Sorting makes the check independent of the order the records come back in.
        years.sort();
        QCOMPARE(years, QStringList({"2026", "2027"}));
    }
};

QTEST_GUILESS_MAIN(TestFeesAttendance)
#include "tst_fees_attendance.moc"
