// Sign-ins that resist guessing: every way of being wrong costs one password
// verification, failures slow further attempts down without locking the owner
// out, and guessers on one gym are refused without touching the sign-ins of others.
#include "ServiceFixture.h"

#include "AnswerHold.h"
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

#include <QHostAddress>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <httplib.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using namespace std::chrono_literals;

// One request over a connection of its own from a given loopback address (Linux answers for
// all of 127.0.0.0/8), so that the service sees several clients; status() is 0 until answered.
class RawCall : public QObject
{
    Q_OBJECT
public:
    RawCall(const QUrl& url, const QByteArray& from, const QByteArray& request)
    {
        m_socket.bind(QHostAddress(QString::fromLatin1(from)));
        connect(&m_socket, &QTcpSocket::connected, this, [this, request] { m_socket.write(request); });
        connect(&m_socket, &QTcpSocket::readyRead, this, [this] { m_answer += m_socket.readAll(); });
        connect(&m_socket, &QTcpSocket::disconnected, this, &RawCall::end);
        connect(&m_socket, &QTcpSocket::errorOccurred, this, &RawCall::end);
        m_socket.connectToHost(url.host(), quint16(url.port()));
    }
    int status() const { return m_status; }

signals:
    void finished(int status);

private:
    void end()
    {
        if (m_status != 0)
            return;
        m_answer += m_socket.readAll();
        // "HTTP/1.1 200 ...": -1 when no answer came.
        m_status = m_answer.startsWith("HTTP/1.1 ") ? m_answer.mid(9, 3).toInt() : -1;
        emit finished(m_status);
    }

    QTcpSocket m_socket;
    QByteArray m_answer;
    int m_status = 0;
};

QByteArray signInLine(const QString& gym, const QString& user, const QString& password)
{
    return "GET /Test/zentaraLogin.php?username=" + QUrl::toPercentEncoding(user)
        + "&password=" + QUrl::toPercentEncoding(password) + "&gymId=" + QUrl::toPercentEncoding(gym)
        + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
}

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

    int signIn(const char* endpoint, const QString& gym, const QString& user, const QString& password,
               const std::string& address)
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
        QTest::newRow("right") << "guarded"
                               << "owner"
                               << "right-pass" << 200;
        QTest::newRow("wrong password") << "guarded"
                                        << "owner"
                                        << "wrong-pass" << 401;
        QTest::newRow("wrong user name") << "guarded"
                                         << "nobody"
                                         << "right-pass" << 401;
        QTest::newRow("wrong user name and password") << "guarded"
                                                      << "nobody"
                                                      << "wrong-pass" << 401;
        QTest::newRow("unknown gym") << "no-such-gym"
                                     << "owner"
                                     << "right-pass" << 404;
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

    void waitsAreHeldAnswersCountedPerAddressAndGym()
    {
        SignInGuard::Policy policy;
        SignInGuard guard(policy);
        const auto t0 = SignInGuard::Clock::now();
        // The gym "g" is guessed at from many addresses.
        for (int i = 0; i <= policy.freeGymFailures; ++i)
            guard.failed("guesser-" + QString::number(i), "g", t0);
        AnswerHold::take();
        const auto refused = [&](const QString& address, const QString& gym) {
            try {
                guard.admit(address, gym, t0);
                return false;
            } catch (const ApiError& e) {
                return e.status() == 429;
            }
        };
        // The gym's attempts are decided at once, their answers held back; a few at a time only.
        for (int i = 0; i < policy.maxHeldPerGym; ++i) {
            QVERIFY(!refused("new-" + QString::number(i), "g"));
            const auto hold = AnswerHold::take();
            QVERIFY(hold && *hold > t0);
        }
        QVERIFY(refused("another new one", "g"));
        // Nothing of that falls on another gym, from any address: no refusal, no wait.
        for (const QString address : {"guesser-1", "new-0", "office"}) {
            QVERIFY(!refused(address, "unattacked"));
            QVERIFY(!AnswerHold::take());
        }
        // Once the held answers are out, the gym takes attempts again.
        const auto later = t0 + policy.maxDelay + 1s;
        guard.admit("later", "g", later);
        QVERIFY(AnswerHold::take());

        // One address guessing at its own pace: one answer held at a time.
        for (int i = 0; i <= policy.freeAddressFailures; ++i)
            guard.failed("5.5.5.5", "h", t0);
        guard.admit("5.5.5.5", "h", t0);
        QVERIFY(AnswerHold::take());
        QVERIFY(refused("5.5.5.5", "h"));
        QVERIFY(!refused("6.6.6.6", "h"));
        QVERIFY(!AnswerHold::take());
    }

    void guessersOnOneGymLeaveOtherGymsAlone()
    {
        // Ten guessers, each from an address of its own, send wrong passwords for one gym as fast as
        // they are answered; meanwhile the owner of another gym signs in again and again.
        const QString guessed = f.service().addGym(QStringLiteral("guessed"));
        const QUrl url(f.service().baseUrl());
        bool guessing = true;
        int guesses = 0;
        QHash<int, int> statuses;
        std::vector<std::unique_ptr<RawCall>> guessers;
        std::function<void(int)> guess = [&](int i) {
            if (!guessing)
                return;
            auto& call = guessers[size_t(i)];
            call = std::make_unique<RawCall>(url, "127.0.1." + QByteArray::number(10 + i),
                                             signInLine(guessed, "owner", "guess-" + QString::number(++guesses)));
            connect(call.get(), &RawCall::finished, this, [&, i](int status) {
                ++statuses[status];
                QTimer::singleShot(0, this, [&, i] { guess(i); });
            });
        };
        guessers.resize(10);
        for (int i = 0; i < 10; ++i)
            guess(i);
        // Until the gym is well past its free failures.
        QTRY_VERIFY_WITH_TIMEOUT(statuses.value(401) > 40, 60000);
        for (int i = 0; i < 10; ++i) {
            RawCall owner(url, "127.0.2.1", signInLine(f.gymB(), "owner", "gym-pass-1"));
            QTRY_VERIFY_WITH_TIMEOUT(owner.status() != 0, 30000);
            QCOMPARE(owner.status(), 200);
        }
        guessing = false;
        QTRY_VERIFY_WITH_TIMEOUT(
            std::all_of(guessers.begin(), guessers.end(), [](const auto& c) { return !c || c->status() != 0; }), 30000);
        // The guessed gym's owner gets in too, once the guessing has stopped and the wait is over.
        RawCall owner(url, "127.0.2.2", signInLine(guessed, "owner", "gym-pass-1"));
        QTRY_VERIFY_WITH_TIMEOUT(owner.status() != 0, 30000);
        QCOMPARE(owner.status(), 200);
        // The guessers were slowed down and refused, never served a 503.
        QVERIFY(!statuses.contains(503));
        QVERIFY(statuses.value(429) > 0);
    }

    void theRightPasswordGetsInAfterTheWait()
    {
        // Over HTTP, from this machine's address: more failures than are free, then the owner.
        for (int i = 0; i < 8; ++i) {
            const auto a = f.http().get(
                "zentaraLogin",
                {{"username", "owner"}, {"password", "guess-" + QString::number(i)}, {"gymId", f.gymA()}});
            QCOMPARE(a.status, 401);
            QCOMPARE(a.message(), QString("Wrong credentials"));
        }
        QCOMPARE(f.http()
                     .get("zentaraLogin", {{"username", "owner"}, {"password", "gym-pass-1"}, {"gymId", f.gymA()}})
                     .status,
                 200);
        QCOMPARE(
            f.http().get("adminLogin", {{"username", "boss"}, {"password", "boss-pass-1"}, {"gymId", f.gymA()}}).status,
            200);
        QCOMPARE(
            f.http().get("zentaraLogin", {{"username", "owner"}, {"password", "guess"}, {"gymId", f.gymA()}}).status,
            401);
    }
};

QTEST_GUILESS_MAIN(TestSignInGuard)
#include "tst_signin_guard.moc"
