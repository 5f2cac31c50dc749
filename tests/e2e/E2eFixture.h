#pragma once
// The desk against the real zentara-service, for end-to-end cases (tests/e2e/tst_e2e_<section>.cpp).
//
//   E2eFixture desk;                        // a member of the test class
//   void initTestCase() { QVERIFY(desk.start()); }          // fresh gym made with `gym add`
//                  or   { QVERIFY(desk.start(E2eFixture::Gym::Demo)); }   // the `demo` gym
//                  or   { QVERIFY(desk.start(E2eFixture::Gym::FreshWithDeskKey)); }
//                        // a fresh gym given a desk key (`gym key`); the desk sends it (deskKey)
//   void cleanupTestCase() { desk.stop(); }
//   QWidget* window = desk.window();        // a shown 1280x900 window to parent screens in
//
// start() runs the built service on a free loopback port with a fresh data folder (SQLite, or the
// PostgreSQL database named by ZENTARA_TEST_DATABASE; the demo gym always on SQLite), creates the gym through the
// service's own admin commands, points the desk's baseUrl at it (AppConfig and ServiceClient), opens the five boxes in
// a temporary folder and signs in (gym account, then admin) through the real Adminlogincontroller, so Commons holds the
// gym, the admin and the fee schedule as after a real sign-in. Screens and controllers can then be driven as the
// operator would.
//
// Reading the service's state back, through its own endpoints (blocking; call them while the desk
// is idle, i.e. after the desk's own coroutine under test has finished):
//   desk.get("getAllStudents")                      -> the answer's JSON object (gymId added)
//   desk.list("getAllStudents")                     -> its "data" array (empty on 404)
//   desk.member("3")                                -> the member object of member ID 3, or {}
//   desk.notificationsSeen()                        -> the service's notifications count as seen
//   desk.http().getRaw("/Test/photos/...")          -> any path, e.g. a photo (status, bytes)
// desk.credentials() has the sign-in texts; desk.service() the process (run more admin commands).
// With a desk key, desk.get/answer/list send it too; desk.deskKey() has it.
//
// start() also does what the program does at its start: the theme (in a widgets test) and a
// silent buzzer in place of the sound. stop() drops the window and every pushed screen.
//
// The fixture installs no Feedback: a case installs a FeedbackRecorder (or the widget feedback)
// before start() if it wants to see what the sign-in showed.

#include "HttpClient.h"
#include "ServiceProcess.h"

#include "controllers/Adminlogincontroller.h"
#include "core/AppConfig.h"
#include "core/Commons.h"
#include "core/ControllerRegistry.h"
#include "records/NotificationCount.h"
#include "service/ServiceClient.h"
#include "store/Dbfunctions.h"
#include "store/LocalStore.h"
#include "support/SyncWait.h"
#include "ui/main/MainScreen.h"
#include "ui/shell/Navigator.h"
#include "ui/shell/Theme.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

class E2eFixture
{
public:
    enum class Gym { Fresh, Demo, FreshWithDeskKey };

    struct Credentials
    {
        QString gymId;
        QString username;
        QString password;
        QString adminUsername;
        QString adminPassword;
    };

    // Everything up to a signed-in desk; false (with a warning saying why) if any step failed.
    bool start(Gym gym = Gym::Fresh)
    {
        if (!m_boxes.isValid())
            return fail("no temporary folder for the boxes");
        if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
            Theme::install(*app);
        MainScreen::setBuzzer([] {});
        m_service = makeService(gym);
        if (gym == Gym::Demo) {
            if (!makeDemoGym())
                return false;
        } else {
            m_credentials.username = QStringLiteral("owner");
            m_credentials.password = QStringLiteral("gym-pass-1");
            m_credentials.adminUsername = QStringLiteral("boss");
            m_credentials.adminPassword = QStringLiteral("boss-pass-1");
            m_credentials.gymId
                = m_service->addGym(QStringLiteral("e2e"), m_credentials.username, m_credentials.password,
                                    m_credentials.adminUsername, m_credentials.adminPassword);
            if (m_credentials.gymId.isEmpty())
                return fail("gym add failed");
            if (gym == Gym::FreshWithDeskKey && !makeDeskKey())
                return false;
        }
        if (!m_service->start())
            return fail("the service did not start");
        m_http = std::make_unique<HttpClient>(m_service->baseUrl());

        AppConfig config = AppConfig::current();
        config.baseUrl = m_service->baseUrl();
        config.dataDir = m_boxes.path();
        config.deskKey = m_deskKey;
        AppConfig::setCurrent(config);
        ServiceClient::setBaseUrl(config.baseUrl);
        ServiceClient::setDeskKey(config.deskKey);
        const QString storeError = LocalStore::open(m_boxes.path());
        if (!storeError.isEmpty())
            return fail("boxes: " + storeError);
        return signIn();
    }

    // The gym sign-in, then the admin sign-in, as the two sign-in screens run them.
    bool signIn() { return signIn(m_credentials.adminUsername, m_credentials.adminPassword); }
    bool signIn(const QString& adminUsername, const QString& adminPassword)
    {
        auto login = ControllerRegistry::findOrPut<Adminlogincontroller>();
        bool adminScreenOpened = false;
        login->gymIdController().set(m_credentials.gymId);
        login->usernameController().set(m_credentials.username);
        login->passwordController().set(m_credentials.password);
        syncWait(login->zentaraLoginFunc([&] { adminScreenOpened = true; }));
        if (!adminScreenOpened)
            return fail("the gym sign-in did not reach the admin sign-in");
        bool mainScreenOpened = false;
        login->usernameController().set(adminUsername);
        login->passwordController().set(adminPassword);
        const QString result = syncWait(login->adminLoginFunc([&] { mainScreenOpened = true; }));
        if (!mainScreenOpened || result != Adminlogincontroller::loginSuccessfully)
            return fail("the admin sign-in failed: " + result);
        return true;
    }

    // Stops the service and closes the boxes (also done when the fixture goes away).
    void stop()
    {
        delete m_window;
        Navigator::instance().reset();
        m_http.reset();
        ServiceClient::setDeskKey(QString());
        if (m_service)
            m_service->stop();
        LocalStore::close();
    }
    ~E2eFixture() { stop(); }

    // A shown top-level window for screens under test, made on first use.
    QWidget* window(QSize size = QSize(1280, 900))
    {
        if (!m_window) {
            m_window = new QWidget;
            m_window->resize(size);
            m_window->show();
        }
        return m_window;
    }

    // GET /Test/<endpoint>.php with `params` plus gymId (unless given); the answer's JSON object.
    QJsonObject get(const QString& endpoint, HttpClient::Params params = {})
    {
        return answer(endpoint, std::move(params)).json;
    }
    // The same, with status and raw body.
    HttpClient::Answer answer(const QString& endpoint, HttpClient::Params params = {})
    {
        bool hasGym = false;
        for (const auto& p : params)
            hasGym = hasGym || p.first == QLatin1String("gymId");
        if (!hasGym)
            params.append({QStringLiteral("gymId"), m_credentials.gymId});
        if (m_deskKey.isEmpty())
            return m_http->get(endpoint, params);
        QByteArray query;
        for (const auto& [name, value] : params)
            query
                += (query.isEmpty() ? "?" : "&") + QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
        return m_http->getRaw("/Test/" + endpoint.toUtf8() + ".php" + query, {{"X-Desk-Key", m_deskKey.toUtf8()}});
    }
    // The "data" array of a list endpoint (empty when the service answers 404 "nothing there").
    QJsonArray list(const QString& endpoint, HttpClient::Params params = {})
    {
        return get(endpoint, std::move(params)).value(QStringLiteral("data")).toArray();
    }
    // The service's notification count so far stored as the one this desk has seen, so that no
    // announcement of new notifications covers a screen the case shows; false if it was not stored.
    bool notificationsSeen()
    {
        NotificationCount seen;
        seen.count = get(QStringLiteral("getNotificationsCount")).value(QStringLiteral("count")).toVariant().toString();
        return Dbfunctions::addOrUpdateNotificationCount(seen).ok;
    }
    // The member of this gym with member ID `localId` as the member list gives it, or {}.
    QJsonObject member(const QString& localId)
    {
        for (const auto& v : list(QStringLiteral("getAllStudents")))
            if (v.toObject().value(QStringLiteral("local_id")).toString() == localId)
                return v.toObject();
        return {};
    }

    const Credentials& credentials() const { return m_credentials; }
    QString gymId() const { return m_credentials.gymId; }
    QString baseUrl() const { return m_service->baseUrl(); }
    QString boxDir() const { return m_boxes.path(); }
    QString deskKey() const { return m_deskKey; }
    ServiceProcess& service() { return *m_service; }
    HttpClient& http() { return *m_http; }

private:
    bool makeDemoGym()
    {
        const auto r = m_service->run({QStringLiteral("demo")});
        if (r.exitCode != 0)
            return fail("demo failed: " + r.out + r.err);
        static const QRegularExpression gymLine(
            QStringLiteral("Gym sign-in:\\s+ID (\\S+)\\s+user name (\\S+)\\s+password (\\S+)"));
        static const QRegularExpression adminLine(
            QStringLiteral("Super-admin:\\s+user name (\\S+)\\s+password (\\S+)"));
        const auto g = gymLine.match(r.out);
        const auto a = adminLine.match(r.out);
        if (!g.hasMatch() || !a.hasMatch())
            return fail("demo printed no sign-ins: " + r.out);
        m_credentials = {g.captured(1), g.captured(2), g.captured(3), a.captured(1), a.captured(2)};
        return true;
    }

    bool makeDeskKey()
    {
        const auto r = m_service->run(
            {QStringLiteral("gym"), QStringLiteral("key"), QStringLiteral("--id"), m_credentials.gymId});
        static const QRegularExpression keyLine(QStringLiteral("\\n([A-Za-z0-9_-]{43})\\n"));
        const auto k = keyLine.match(r.out);
        if (r.exitCode != 0 || !k.hasMatch())
            return fail("gym key failed: " + r.out + r.err);
        m_deskKey = k.captured(1);
        return true;
    }

    // The demo gym can be made only once per database, so a demo case always gets a SQLite file
    // of its own, also when ZENTARA_TEST_DATABASE names a shared PostgreSQL database.
    static std::unique_ptr<ServiceProcess> makeService(Gym gym)
    {
        const char* shared = "ZENTARA_TEST_DATABASE";
        if (gym != Gym::Demo || !qEnvironmentVariableIsSet(shared))
            return std::make_unique<ServiceProcess>();
        const QByteArray url = qgetenv(shared);
        qunsetenv(shared);
        auto service = std::make_unique<ServiceProcess>();
        qputenv(shared, url);
        return service;
    }

    bool fail(const QString& why)
    {
        qWarning("E2eFixture: %s", qPrintable(why));
        return false;
    }

    QTemporaryDir m_boxes;
    QString m_deskKey;
    QPointer<QWidget> m_window;
    std::unique_ptr<ServiceProcess> m_service;
    std::unique_ptr<HttpClient> m_http;
    Credentials m_credentials;
};
