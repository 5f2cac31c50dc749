// Sign-ins that resist guessing: every way of being wrong costs one password
// verification, failures slow further attempts down without locking the owner
// out, and a flood of sign-ins is refused instead of tying up the service.
#include "ServiceFixture.h"

#include "ApiError.h"
#include "ApiRequest.h"
#include "Database.h"
#include "GymAccounts.h"
#include "PasswordHasher.h"
#include "PhotoStore.h"
#include "Router.h"
#include "SecretBox.h"
#include "ServiceContext.h"
#include "SignInApi.h"
#include "SignInGuard.h"

#include <QTemporaryDir>
#include <QTest>
#include <httplib.h>

using namespace std::chrono_literals;

class TestSignInGuard : public QObject
{
    Q_OBJECT
    ServiceFixture f;

    // The sign-in handlers in this process, on a SQLite file of their own.
    QTemporaryDir m_dir;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<SecretBox> m_secrets;
    std::unique_ptr<PhotoStore> m_photos;
    std::unique_ptr<ServiceContext> m_context;
    std::unique_ptr<Router> m_router;
    std::unique_ptr<SignInApi> m_signIn;

    int signIn(const char *endpoint, const QString &gym, const QString &user, const QString &password,
               const std::string &address)
    {
        httplib::Request req;
        req.params.emplace("username", user.toStdString());
        req.params.emplace("password", password.toStdString());
        req.params.emplace("gymId", gym.toStdString());
        req.remote_addr = address;
        return m_router->answer(Router::Method::Get, QString::fromLatin1(endpoint), ApiRequest(req))->status();
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<Database>("sqlite:" + m_dir.filePath("zentara.sqlite"), m_dir.path());
        m_db->migrate();
        m_secrets = std::make_unique<SecretBox>(m_dir.filePath("secret.key"));
        m_photos = std::make_unique<PhotoStore>(m_dir.path());
        m_context = std::make_unique<ServiceContext>(*m_db, *m_secrets, *m_photos);
        GymAccounts::NewGym gym;
        gym.id = "guarded";
        gym.name = gym.owner = gym.phone = "Guarded";
        gym.username = "owner";
        gym.password = "right-pass";
        gym.adminName = "Boss";
        gym.adminUsername = "boss";
        gym.adminPassword = "boss-pass";
        GymAccounts::create(*m_db, *m_secrets, gym);
        m_router = std::make_unique<Router>(*m_context);
        m_signIn = std::make_unique<SignInApi>(*m_context);
        m_signIn->addRoutes(*m_router);
        QVERIFY(f.setUp());
    }

    void everyRefusalCostsOneVerification_data()
    {
        QTest::addColumn<QString>("gym");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("status");
        QTest::newRow("right") << "guarded" << "owner" << "right-pass" << 200;
        QTest::newRow("wrong password") << "guarded" << "owner" << "wrong-pass" << 401;
        QTest::newRow("wrong user name") << "guarded" << "nobody" << "right-pass" << 401;
        QTest::newRow("wrong user name and password") << "guarded" << "nobody" << "wrong-pass" << 401;
        QTest::newRow("unknown gym") << "no-such-gym" << "owner" << "right-pass" << 404;
    }
    void everyRefusalCostsOneVerification()
    {
        QFETCH(QString, gym);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(int, status);
        const qint64 before = PasswordHasher::verifications();
        QCOMPARE(signIn("zentaraLogin", gym, user, password, QTest::currentDataTag()), status);
        QCOMPARE(PasswordHasher::verifications() - before, 1);
    }

    void adminSignInOpensOneSealedPasswordEitherWay()
    {
        QCOMPARE(signIn("adminLogin", "guarded", "boss", "boss-pass", "admin-1"), 200);
        QCOMPARE(signIn("adminLogin", "guarded", "boss", "wrong", "admin-1"), 401);
        QCOMPARE(signIn("adminLogin", "guarded", "nobody", "boss-pass", "admin-1"), 401);
        // An empty stored password (no such admin) never matches, not even an empty password.
        QVERIFY(!m_secrets->matches(QString(), QString()));
    }

    void failuresSlowDownPerAddressAndPerGym()
    {
        SignInGuard::Policy policy;
        SignInGuard guard(policy);
        const auto t0 = SignInGuard::Clock::now();
        for (int i = 0; i < policy.freeAddressFailures; ++i)
            guard.failed("1.1.1.1", "g", t0);
        QCOMPARE(guard.delayFor("1.1.1.1", "g", t0).count(), 0);
        guard.failed("1.1.1.1", "g", t0);
        QCOMPARE(guard.delayFor("1.1.1.1", "g", t0), policy.firstDelay);
        guard.failed("1.1.1.1", "g", t0);
        QCOMPARE(guard.delayFor("1.1.1.1", "g", t0), 2 * policy.firstDelay);
        for (int i = 0; i < 50; ++i)
            guard.failed("1.1.1.1", "g", t0);
        QCOMPARE(guard.delayFor("1.1.1.1", "g", t0), policy.maxDelay);
        // The gym has had many failures by now: other addresses wait too, but less long.
        const auto other = guard.delayFor("2.2.2.2", "g", t0);
        QVERIFY(other.count() > 0 && other <= policy.maxDelay);
        QCOMPARE(guard.delayFor("2.2.2.2", "another gym", t0).count(), 0);
        // Failures are forgotten a while after the last one; a success clears its address at once.
        QCOMPARE(guard.delayFor("1.1.1.1", "another gym", t0 + policy.forgetAfter + 1s).count(), 0);
        guard.succeeded("1.1.1.1");
        QCOMPARE(guard.delayFor("1.1.1.1", "another gym", t0).count(), 0);
    }

    void aFloodOfSignInsIsRefused()
    {
        SignInGuard::Policy policy;
        policy.maxWaiting = 2;
        SignInGuard guard(policy);
        const auto first = guard.wait("a", "g");
        const auto second = guard.wait("b", "g");
        try {
            guard.wait("c", "g");
            QFAIL("a third sign-in was let in");
        } catch (const ApiError &e) {
            QCOMPARE(e.status(), 503);
        }
    }

    void theRightPasswordGetsInAfterTheWait()
    {
        // Over HTTP, from this machine's address: more failures than are free, then the owner.
        for (int i = 0; i < 8; ++i) {
            const auto a = f.http().get("zentaraLogin", {{"username", "owner"}, {"password", "guess-" + QString::number(i)},
                                                         {"gymId", f.gymA()}});
            QCOMPARE(a.status, 401);
            QCOMPARE(a.message(), QString("Wrong credentials"));
        }
        QCOMPARE(f.http().get("zentaraLogin", {{"username", "owner"}, {"password", "gym-pass-1"}, {"gymId", f.gymA()}}).status, 200);
        QCOMPARE(f.http().get("adminLogin", {{"username", "boss"}, {"password", "boss-pass-1"}, {"gymId", f.gymA()}}).status, 200);
        QCOMPARE(f.http().get("zentaraLogin", {{"username", "owner"}, {"password", "guess"}, {"gymId", f.gymA()}}).status, 401);
    }
};

QTEST_GUILESS_MAIN(TestSignInGuard)
#include "tst_signin_guard.moc"
