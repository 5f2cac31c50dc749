// The main screen's background requests (dashboard, notification count), the count poll with
// its stored count, and the notifications list and clearing, against a scripted service.

#include "controllers/MainScreenController.h"
#include "controllers/NotificationPoll.h"
#include "controllers/NotificationscCntroller.h"
#include "core/Commons.h"
#include "service/ServiceClient.h"
#include "store/Dbfunctions.h"
#include "store/DiagnosticLog.h"
#include "store/LocalStore.h"
#include "support/FeedbackRecorder.h"
#include "support/ScriptedHttpServer.h"
#include "support/ScriptedServiceTest.h"
#include "support/SyncWait.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

using Reply = ScriptedHttpServer::Reply;
using Kind = FeedbackRecorder::Kind;
using Style = Feedback::SnackbarStyle;

namespace {

// Wraps any JSON value, number, text or null, as the "count" field of a 200 answer.
Reply count(const QJsonValue& value)
{
    return Reply::json(200, {{"count", value}});
}

QString stored()
{
    const auto all = Dbfunctions::getAllNotifictionsCount();
    return all.isEmpty() ? QStringLiteral("<none>") : all.first().count;
}

} // namespace

// Registers Reply as a metatype so QList<Reply> can be a QTest data column in pollSequences_data.
Q_DECLARE_METATYPE(ScriptedHttpServer::Reply)

class tst_MainScreenController : public ScriptedServiceTest
{
    Q_OBJECT

private slots:
    // Each test opens the local store in a fresh temporary directory, so stored counts never leak
    // between tests. open returns an error text, and empty means success.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QCOMPARE(LocalStore::open(m_dir->path()), QString());
        startService();
        Subscriber gym;
        // The id holds a blank, "&" and "=". queryItems must return it unchanged as one gymId
        // value, which shows it is encoded as a single parameter.
        gym.id = QStringLiteral("g 7&x=1");
        gym.gym_name = QStringLiteral("Iron House");
        Commons::setSubscriber(gym);
        // Reset because pollSequences starts from a hidden dot and asserts every change.
        Commons::showNotificationIcon().set(false);
        m_lines.clear();
        // The sink lambda captures this, so cleanup drops it before the test object's lines go
        // away.
        DiagnosticLog::setSink([this](const QString& line) { m_lines << line; });
    }
    void cleanup()
    {
        DiagnosticLog::setSink({});
        stopService();
        // The store is closed before the directory is removed.
        LocalStore::close();
        m_dir.reset();
    }

    // The dashboard query carries today's date from Commons, then the gym id, in that order.
    void dashboardRequestCarriesTodayAndTheGym()
    {
        server->enqueue(Reply::json(200, {{"total_students", 4}, {"qr_Data", QJsonObject{{"ios_app_link", "i"}}}}));
        MainScreenController controller;
        const auto data = syncWait(controller.runDashBoardApi());
        QVERIFY(data);
        QCOMPARE(data->total_students, std::optional<qint64>(4));
        const auto request = server->lastRequest();
        QCOMPARE(request.path(), QByteArray("/Test/dashboardApi.php"));
        QCOMPARE(request.queryItems(),
                 (QList<std::pair<QString, QString>>{{"date", Commons::getCurrentDate()}, {"gymId", "g 7&x=1"}}));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json; charset=UTF-8"));
        QVERIFY(feedback->calls().isEmpty());
    }

    // A non-200 status yields an empty optional without throwing. An HTML body or a wrongly typed
    // field, such as total_admins as text, throws.
    void dashboardOtherStatusGivesNoneAndFailuresThrow()
    {
        MainScreenController controller;
        server->enqueue(Reply::json(500, {{"total_students", 4}}));
        QVERIFY(!syncWait(controller.runDashBoardApi()));
        server->enqueue(Reply::raw(200, "text/html", "<html>down</html>"));
        QVERIFY_THROWS_EXCEPTION(std::exception, syncWait(controller.runDashBoardApi()));
        server->enqueue(Reply::json(200, {{"total_admins", "two"}}));
        QVERIFY_THROWS_EXCEPTION(std::exception, syncWait(controller.runDashBoardApi()));
    }

    // The count comes back as text. 7 and "12" are read as given. A 500 status, a missing count or
    // a null count all give "0".
    void countAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QString>("expected");
        QTest::newRow("number") << 200 << QJsonObject{{"count", 7}} << "7";
        QTest::newRow("text") << 200 << QJsonObject{{"count", "12"}} << "12";
        QTest::newRow("status 500") << 500 << QJsonObject{{"count", 9}} << "0";
        QTest::newRow("no count") << 200 << QJsonObject{{"message", "none"}} << "0";
        QTest::newRow("null count") << 200 << QJsonObject{{"count", QJsonValue::Null}} << "0";
    }
    void countAnswers()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, body);
        server->enqueue(Reply::json(status, body));
        MainScreenController controller;
        // The expected column is a QString, so the numeric 7 must arrive as "7".
        QTEST(syncWait(controller.getNotificationsCount()), "expected");
        QCOMPARE(server->lastRequest().path(), QByteArray("/Test/getNotificationsCount.php"));
        QCOMPARE(server->lastRequest().queryItems(), (QList<std::pair<QString, QString>>{{"gymId", "g 7&x=1"}}));
        QCOMPARE(server->lastRequest().header("Content-Type"), QByteArray("application/json; charset=UTF-8"));
        QVERIFY(!m_lines.isEmpty()); // the answer body is printed
    }

    // A transport failure gives "0", writes exactly one diagnostic line with the method's prefix,
    // and shows nothing to the user.
    void countFailureIsZeroAndPrinted()
    {
        ServiceClient::setBaseUrl(ScriptedHttpServer::unreachableBaseUrl());
        MainScreenController controller;
        QCOMPARE(syncWait(controller.getNotificationsCount()), QStringLiteral("0"));
        QCOMPARE(m_lines.size(), 1);
        QVERIFY(m_lines.first().startsWith("Error in getNotificationsCount: "));
        QVERIFY(feedback->calls().isEmpty());
    }

    // One row per poll: the service's count, then what is stored, whether it was announced and
    // whether the dot shows afterwards.
    void pollSequences_data()
    {
        // A null QString means nothing is stored before the first poll, while "3" means a row with
        // count "3" exists.
        QTest::addColumn<QString>("initiallyStored");
        QTest::addColumn<QList<Reply>>("answers");
        QTest::addColumn<QStringList>("storedAfter");
        QTest::addColumn<QList<bool>>("announced");

        // With nothing stored, a first count of 3 is announced and stored.
        QTest::newRow("first start with 3")
            << QString() << QList<Reply>{count(3)} << QStringList{"3"} << QList<bool>{true};
        QTest::newRow("later start, 3 stored, 3 again")
            << "3" << QList<Reply>{count(3)} << QStringList{"3"} << QList<bool>{false};
        // The first poll matches the stored 3 and stays quiet. 5 differs and is announced. The
        // repeated 5 is not announced.
        QTest::newRow("3 then 5 then 5") << "3" << QList<Reply>{count(3), count(5), count(5)}
                                         << QStringList{"3", "5", "5"} << QList<bool>{false, true, false};
        // A text count "4" is compared with the stored "3", so it is announced.
        QTest::newRow("grew while closed") << "3" << QList<Reply>{count("4")} << QStringList{"4"} << QList<bool>{true};
        // Stored 3: the first poll turns the 500 into 0, stores it and does not announce. The
        // second 0 matches it.
        QTest::newRow("status 500 is 0, stored only at the first poll")
            << "3" << QList<Reply>{Reply::json(500, {{"count", 9}}), Reply::json(500, {{"count", 9}})}
            << QStringList{"0", "0"} << QList<bool>{false, false};
        // The second poll's missing count reads as 0, yet the stored 5 stays and nothing is
        // announced.
        QTest::newRow("missing count is 0") << "5" << QList<Reply>{count(5), Reply::json(200, {{"message", "x"}})}
                                            << QStringList{"5", "5"} << QList<bool>{false, false};
        // An empty store followed by 0 stores "0" without an announcement.
        QTest::newRow("empty box and 0") << QString() << QList<Reply>{count(0)} << QStringList{"0"}
                                         << QList<bool>{false};
    }
    void pollSequences()
    {
        QFETCH(QString, initiallyStored);
        QFETCH(QList<Reply>, answers);
        QFETCH(QStringList, storedAfter);
        QFETCH(QList<bool>, announced);
        if (!initiallyStored.isNull())
            QVERIFY(Dbfunctions::addOrUpdateNotificationCount({QStringLiteral("0"), initiallyStored}));

        MainScreenController controller;
        NotificationPoll poll;
        bool dot = false;
        for (int i = 0; i < answers.size(); ++i) {
            server->enqueue(answers[i]);
            const bool announce = syncWait(poll.run(controller));
            QCOMPARE(announce, announced[i]);
            // The dot is expected to stay on once any poll has announced, so it is the OR of all
            // announcements so far.
            dot = dot || announce;
            QCOMPARE(Commons::showNotificationIcon().value(), dot);
            QCOMPARE(stored(), storedAfter[i]);
            // Polls update the one row in place and never add a second.
            QCOMPARE(Dbfunctions::getAllNotifictionsCount().size(), 1);
            QCOMPARE(Dbfunctions::getAllNotifictionsCount().first().id, QStringLiteral("0"));
            QVERIFY(!poll.isFirstPoll());
        }
    }

    // A count of "many" makes the poll throw std::runtime_error. The stored 3 and the hidden dot
    // stay as they were. The next poll's 4 then differs from 3, so it is announced and stored.
    void malformedCountFailsThePollAndStoresNothing()
    {
        QVERIFY(Dbfunctions::addOrUpdateNotificationCount({QStringLiteral("0"), QStringLiteral("3")}));
        MainScreenController controller;
        NotificationPoll poll;
        server->enqueue(count("many"));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, syncWait(poll.run(controller)));
        QCOMPARE(stored(), QStringLiteral("3"));
        QVERIFY(!Commons::showNotificationIcon().value());
        // The next poll runs as usual.
        server->enqueue(count(4));
        QVERIFY(syncWait(poll.run(controller)));
        QCOMPARE(stored(), QStringLiteral("4"));
    }

    // Items keep the service's order. Title is an optional text field.
    void listReadsInTheServiceOrder()
    {
        server->enqueue(Reply::json(200,
                                    {{"message", "DATA FETCHED SUCCESSFULLY"},
                                     {"data",
                                      QJsonArray{QJsonObject{{"id", "1"}, {"title", "first"}},
                                                 QJsonObject{{"id", "2"}, {"title", "second"}}}}}));
        NotificationscCntroller controller;
        const auto list = syncWait(controller.getAllNotfiLicationsst());
        QVERIFY(list);
        QCOMPARE(list->size(), 2);
        QCOMPARE(list->at(0).title, std::optional<QString>("first"));
        QCOMPARE(server->lastRequest().path(), QByteArray("/Test/getNotifications.php"));
        // The notifications list is requested with plain application/json, not the charset variant
        // used for the count.
        QCOMPARE(server->lastRequest().header("Content-Type"), QByteArray("application/json"));
        QVERIFY(feedback->calls().isEmpty());
    }

    // Every row returns an engaged but empty list. Only HTTP 500 adds an error snackbar. A 404, or
    // 200 with another message, stays silent.
    void listStatuses_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("snackbar");
        QTest::newRow("200 other message") << 200 << "NO DATA" << false;
        QTest::newRow("404") << 404 << "DATA FETCHED SUCCESSFULLY" << false;
        QTest::newRow("500") << 500 << "" << true;
    }
    void listStatuses()
    {
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(bool, snackbar);
        server->enqueue(Reply::json(status, {{"message", message}, {"data", QJsonArray{QJsonObject{{"id", "1"}}}}}));
        NotificationscCntroller controller;
        const auto list = syncWait(controller.getAllNotfiLicationsst());
        QVERIFY(list);
        QVERIFY(list->isEmpty());
        if (snackbar) {
            QCOMPARE(feedback->messages().size(), 1);
            QCOMPARE(feedback->snackbars().first().title, QStringLiteral("Error"));
            QCOMPARE(feedback->snackbars().first().message, QStringLiteral("Something went wrong!"));
            QCOMPARE(feedback->snackbars().first().style, Style::Error);
        } else {
            QVERIFY(feedback->messages().isEmpty());
        }
    }

    // Only a transport failure gives an empty optional, and it shows one "Error" dialog instead of
    // a snackbar.
    void listFailureBelowHttpIsShownAndGivesNone()
    {
        ServiceClient::setBaseUrl(ScriptedHttpServer::unreachableBaseUrl());
        NotificationscCntroller controller;
        QVERIFY(!syncWait(controller.getAllNotfiLicationsst()));
        QCOMPARE(feedback->dialogs().size(), 1);
        QCOMPARE(feedback->dialogs().first().title, QStringLiteral("Error"));
    }

    // Any 200 answer clears, whatever its message, and shows a success snackbar. A 500 returns
    // false with an error snackbar, and an unreachable service also returns false.
    void clearing()
    {
        NotificationscCntroller controller;
        server->enqueue(Reply::json(200, {{"message", "whatever"}}));
        QVERIFY(syncWait(controller.clearAllNotification()));
        QCOMPARE(server->lastRequest().path(), QByteArray("/Test/clearAllNotifications.php"));
        QCOMPARE(server->lastRequest().header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(feedback->snackbars().size(), 1);
        QCOMPARE(feedback->snackbars().first().title, QStringLiteral("Notifications Clear"));
        QCOMPARE(feedback->snackbars().first().style, Style::Success);

        feedback->clear();
        server->enqueue(Reply::json(500, {{"message", "no"}}));
        QVERIFY(!syncWait(controller.clearAllNotification()));
        QCOMPARE(feedback->snackbars().size(), 1);
        QCOMPARE(feedback->snackbars().first().message, QStringLiteral("Something went wrong!"));
        QCOMPARE(feedback->snackbars().first().style, Style::Error);

        feedback->clear();
        m_lines.clear();
        ServiceClient::setBaseUrl(ScriptedHttpServer::unreachableBaseUrl());
        QVERIFY(!syncWait(controller.clearAllNotification()));
    }

private:
    // Made in init and reset in cleanup after the store is closed, so each test gets an empty
    // directory.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Collects diagnostic lines through the sink set in init. countAnswers only checks that
    // something was written.
    QStringList m_lines;
};

QTEST_GUILESS_MAIN(tst_MainScreenController)
#include "tst_mainscreencontroller.moc"
