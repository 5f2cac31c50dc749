// A gym given a desk key (`zentara-service gym key`) against the desk: with the key in its
// settings the desk signs in and works as usual; without it the service refuses, and the desk
// reports that like any refusal. The members' phone app still marks attendance without a key.
#include "E2eFixture.h"

#include "controllers/ExpensesController.h"
#include "core/ControllerRegistry.h"
#include "core/MonthLists.h"
#include "service/ServiceClient.h"
#include "support/FeedbackRecorder.h"
#include "support/SyncWait.h"

#include <QDate>
#include <QtTest>

class TestE2eDeskKey : public QObject
{
    Q_OBJECT

    FeedbackRecorder feedback;
    E2eFixture desk;

private slots:
    void initTestCase()
    {
        // The sign-in itself (gym account, fee schedule, admin) already needs the key.
        QVERIFY(desk.start(E2eFixture::Gym::FreshWithDeskKey));
        QVERIFY(!desk.deskKey().isEmpty());
        QCOMPARE(ServiceClient::deskKey(), desk.deskKey());
    }
    void cleanupTestCase() { desk.stop(); }

    void theDeskWithTheKeyWorks()
    {
        auto expenses = ControllerRegistry::findOrPut<ExpensesController>();
        const QString month = QLocale::c().monthName(QDate::currentDate().month());
        const QString year = QString::number(QDate::currentDate().year());
        QVERIFY(syncWait(expenses->addExpence(QStringLiteral("Keyed rent"), QStringLiteral("4500"), month, year)));
        const QList<Expence> listed = syncWait(expenses->fetchExpenceRecords(month, year));
        QCOMPARE(listed.size(), 1);
        QCOMPARE(listed.first().name.value_or(QString()), QStringLiteral("Keyed rent"));
        QCOMPARE(desk.list("getExpences", {{"month", month}, {"year", year}}).size(), 1);
    }

    void withoutTheKeyTheServiceRefuses()
    {
        const QString key = ServiceClient::deskKey();
        ServiceClient::setDeskKey(QString());
        const ServiceAnswer refused = syncWait(ServiceClient::get(Endpoint::GetAllStudents, {{"gymId", desk.gymId()}}));
        QCOMPARE(refused.status, 401);
        QCOMPARE(refused.json.value("status").toInt(), 401);
        QVERIFY(!refused.json.value("message").toString().isEmpty());

        ServiceClient::setDeskKey(QStringLiteral("a-guessed-key"));
        const qsizetype shownBefore = feedback.calls().size();
        auto expenses = ControllerRegistry::findOrPut<ExpensesController>();
        const QString month = QLocale::c().monthName(QDate::currentDate().month());
        QVERIFY(!syncWait(expenses->addExpence(QStringLiteral("Forged"), QStringLiteral("1"), month,
                                               QString::number(QDate::currentDate().year()))));
        // Refused like any write: the operator is told.
        QVERIFY(feedback.calls().size() > shownBefore);
        ServiceClient::setDeskKey(key);
        QCOMPARE(
            desk.list("getExpences", {{"month", month}, {"year", QString::number(QDate::currentDate().year())}}).size(),
            1);
    }

    void thePhoneAppMarksAttendanceWithoutTheKey()
    {
        // The member app knows the gym id and the attendance address, never the desk key.
        const auto marked = desk.http().get("markStudentAttendance",
                                            {{"id", "99"},
                                             {"month", "March"},
                                             {"year", "2026"},
                                             {"date", "05 Mar, 2026"},
                                             {"time", "08:00:00"},
                                             {"comingFeeDate", "x"},
                                             {"gymId", desk.gymId()}});
        QCOMPARE(marked.status, 404);
        QCOMPARE(marked.message(), QStringLiteral("Member not found"));
    }
};

QTEST_MAIN(TestE2eDeskKey)
#include "tst_e2e_desk_key.moc"
