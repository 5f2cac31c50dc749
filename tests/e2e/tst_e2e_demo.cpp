// The desk signed in on the demo gym (zentara-service demo): the sign-in state it stores and the
// member list it reads agree with what the service holds.
#include "E2eFixture.h"

#include "controllers/AllStudentsController.h"
#include "core/Commons.h"
#include "store/Dbfunctions.h"
#include "support/FeedbackRecorder.h"

#include <QtTest>

class TestE2eDemo : public QObject
{
    Q_OBJECT

    FeedbackRecorder feedback;
    E2eFixture desk;

private slots:
    void initTestCase()
    {
        QVERIFY(desk.start(E2eFixture::Gym::Demo));
    }
    void cleanupTestCase() { desk.stop(); }

    void signInStoresTheDemoGym()
    {
        QCOMPARE(Commons::subscriber().id, desk.gymId());
        QVERIFY(Commons::isSuperAdmin());
        QCOMPARE(Dbfunctions::getAllAdmins().size(), 1);
        QCOMPARE(Dbfunctions::getAllAdmins().first().username.value_or(QString()), desk.credentials().adminUsername);
        QVERIFY(Commons::hasMonthlyFee());
        QVERIFY(feedback.dialogs().isEmpty());
    }

    void memberListMatchesTheService()
    {
        const QList<Student> members = syncWait(AllStudentsController().getAllStudentsList());
        const QJsonArray served = desk.list("getAllStudents");
        QVERIFY(!served.isEmpty());
        QCOMPARE(members.size(), served.size());
        for (int i = 0; i < members.size(); ++i) {
            QCOMPARE(members[i].local_id, served[i].toObject().value("local_id").toString());
            QCOMPARE(members[i].name, served[i].toObject().value("name").toString());
        }
    }
};

QTEST_MAIN(TestE2eDemo)
#include "tst_e2e_demo.moc"
