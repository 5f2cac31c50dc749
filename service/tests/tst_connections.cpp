// Connections that do not behave: hundreds left idle, request heads sent a line at
// a time, several requests in one write, heads that never end. Real clients must
// still be answered, and the slow ones cut off.
#include "HttpClient.h"
#include "ServiceFixture.h"
#include "ServiceProcess.h"

#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <memory>
#include <vector>

class TestConnections : public QObject
{
    Q_OBJECT
    ServiceFixture f;

    std::unique_ptr<QTcpSocket> connectRaw()
    {
        const QUrl url(f.service().baseUrl());
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(url.host(), quint16(url.port()));
        return socket->waitForConnected(10000) ? std::move(socket) : nullptr;
    }

    // An edit of a member that does not exist, as a form: answered 404 once the whole body was read.
    QByteArray editForm()
    {
        QByteArray body;
        auto fields = ServiceFixture::memberForm(f.gymA(), "Nobody", "01 Jan, 2026");
        fields += {{"id", "999999"}, {"isActive", "1"}, {"date", "01 Jan, 2026"}};
        for (const auto& [name, value] : fields)
            body += (body.isEmpty() ? "" : "&") + QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
        return body;
    }

    QByteArray getLine(const char* endpoint)
    {
        return "GET /Test/" + QByteArray(endpoint) + ".php?gymId=" + f.gymA().toUtf8() + " HTTP/1.1\r\n";
    }

    // Reads until the socket holds count answers (or nothing more comes).
    static QByteArray readAnswers(QTcpSocket& socket, int count, int patienceMs = 30000)
    {
        QByteArray all = socket.readAll();
        while (all.count("HTTP/1.1 ") < count || !all.endsWith('}')) {
            if (!socket.waitForReadyRead(patienceMs))
                break;
            all += socket.readAll();
        }
        return all;
    }

private slots:
    void initTestCase() { QVERIFY(f.setUp()); }

    void idleConnectionsDoNotStallRealRequests()
    {
        std::vector<std::unique_ptr<QTcpSocket>> idle(300);
        for (int i = 0; i < 10; ++i) {
            // The service closes connections idle for long; open new ones so 300 are open for each request.
            for (auto& socket : idle) {
                if (!socket || socket->state() != QAbstractSocket::ConnectedState)
                    socket = connectRaw();
                QVERIFY2(socket, "could not open an idle connection");
            }
            // The answer must come while they are open (the client gives up after a minute).
            const auto a = f.http().get("getNotificationsCount", {{"gymId", f.gymA()}});
            QCOMPARE(a.status, 200);
        }
    }

    void slowRequestHeadsAreCutOff()
    {
        // Each slow client sends one header line a second and never ends its head.
        std::vector<std::unique_ptr<QTcpSocket>> slow;
        for (int i = 0; i < 24; ++i) {
            auto socket = connectRaw();
            QVERIFY(socket);
            socket->write(getLine("getAllStudents"));
            slow.push_back(std::move(socket));
        }
        QTimer drip;
        int line = 0;
        connect(&drip, &QTimer::timeout, this, [&] {
            ++line;
            for (const auto& socket : slow)
                if (socket->state() == QAbstractSocket::ConnectedState)
                    socket->write("X-Slow-" + QByteArray::number(line) + ": 1\r\n");
        });
        drip.start(1000);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(f.http().get("getNotificationsCount", {{"gymId", f.gymA()}}).status, 200);
        // The service gives a request head a deadline; the dripping clients are told and cut off.
        for (const auto& socket : slow)
            QTRY_VERIFY_WITH_TIMEOUT(
                socket->state() == QAbstractSocket::UnconnectedState || socket->readAll().contains("408"), 60000);
    }

    void requestsSentTogetherAreAnsweredInOrder()
    {
        auto socket = connectRaw();
        QVERIFY(socket);
        socket->write(getLine("getNotificationsCount") + "Host: test\r\n\r\n" + getLine("nonsense")
                      + "Host: test\r\n\r\n" + getLine("getGymFeeInfo") + "Host: test\r\nConnection: close\r\n\r\n");
        const QByteArray answers = readAnswers(*socket, 3);
        QCOMPARE(answers.count("HTTP/1.1 "), 3);
        const qsizetype count = answers.indexOf("\"count\"");
        const qsizetype unknown = answers.indexOf("Unknown endpoint");
        const qsizetype fee = answers.indexOf("admission_fee");
        QVERIFY(count > 0 && unknown > count && fee > unknown);
    }

    void nextHeadSentInPiecesIsAnswered_data()
    {
        QTest::addColumn<int>("pauseMs");
        // Within the moment a worker waits on the connection after an answer, and long after it.
        QTest::newRow("at once") << 0;
        QTest::newRow("soon") << 5;
        QTest::newRow("late") << 300;
    }
    void nextHeadSentInPiecesIsAnswered()
    {
        QFETCH(int, pauseMs);
        auto socket = connectRaw();
        QVERIFY(socket);
        socket->write(getLine("getNotificationsCount") + "Host: test\r\n\r\n");
        QVERIFY(readAnswers(*socket, 1).contains("\"count\""));
        // The next head comes in two writes; the part read first must not be lost.
        socket->write(getLine("getGymFeeInfo"));
        socket->waitForBytesWritten(1000);
        if (pauseMs > 0)
            QTest::qWait(pauseMs);
        socket->write("Host: test\r\nConnection: close\r\n\r\n");
        const QByteArray answer = readAnswers(*socket, 1);
        QVERIFY2(answer.startsWith("HTTP/1.1 200") && answer.contains("admission_fee"), answer.constData());
    }

    void workersWaitingOnQuietConnectionsLeaveRoomForOthers()
    {
        // Two workers that would each wait 20 s on a connection for its next request.
        ServiceProcess small(f.service());
        small.setEnvironment("ZENTARA_TEST_WORKERS", "2");
        small.setEnvironment("ZENTARA_TEST_LINGER_MS", "20000");
        QVERIFY(small.start());
        const QUrl url(small.baseUrl());
        std::vector<std::unique_ptr<QTcpSocket>> quiet;
        for (int i = 0; i < 3; ++i) {
            auto socket = std::make_unique<QTcpSocket>();
            socket->connectToHost(url.host(), quint16(url.port()));
            QVERIFY(socket->waitForConnected(10000));
            socket->write(getLine("getNotificationsCount") + "Host: test\r\n\r\n");
            // The third is answered at once: at most one of the two workers waits on a quiet one.
            QVERIFY2(readAnswers(*socket, 1, 10000).contains("\"count\""), qPrintable(QString::number(i)));
            quiet.push_back(std::move(socket));
        }
    }

    void bodySentAfterContinueIsRead()
    {
        // A client that sends its body only once told "100 Continue" must be told at once.
        auto socket = connectRaw();
        QVERIFY(socket);
        const QByteArray body = "gymId=" + f.gymA().toUtf8();
        socket->write("POST /Test/editStudent.php HTTP/1.1\r\nHost: test\r\n"
                      "Content-Type: application/x-www-form-urlencoded\r\nExpect: 100-continue\r\n"
                      "Content-Length: "
                      + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n");
        QByteArray interim;
        while (!interim.contains("\r\n\r\n") && socket->waitForReadyRead(30000))
            interim += socket->readAll();
        QVERIFY2(interim.startsWith("HTTP/1.1 100"), interim.constData());
        socket->write(body);
        const QByteArray answer = interim + readAnswers(*socket, 2);
        QVERIFY2(answer.contains("\"status\":"), answer.constData());
    }

    void clientsThatSendNoBodyHoldNoWorker()
    {
        // Two workers, and more clients than that announcing a body they never send.
        ServiceProcess small(f.service());
        small.setEnvironment("ZENTARA_TEST_WORKERS", "2");
        QVERIFY(small.start());
        const QUrl url(small.baseUrl());
        std::vector<std::unique_ptr<QTcpSocket>> silent;
        const QByteArray body = editForm();
        for (int i = 0; i < 6; ++i) {
            auto socket = std::make_unique<QTcpSocket>();
            socket->connectToHost(url.host(), quint16(url.port()));
            QVERIFY(socket->waitForConnected(10000));
            socket->write("POST /Test/editStudent.php HTTP/1.1\r\nHost: test\r\n"
                          "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: "
                          + QByteArray::number(body.size()) + "\r\n\r\n");
            socket->waitForBytesWritten(1000);
            silent.push_back(std::move(socket));
        }
        // A normal request is answered while they hold back their bodies (the client gives up after a minute).
        HttpClient http(small.baseUrl());
        QCOMPARE(http.get("getNotificationsCount", {{"gymId", f.gymA()}}).status, 200);
        // A body that comes late is still read and answered.
        silent.front()->write(body);
        const QByteArray answer = readAnswers(*silent.front(), 1);
        QVERIFY2(answer.startsWith("HTTP/1.1 404") && answer.contains("Member not found"), answer.constData());
    }

    void clientsThatDoNotReadHoldNoWorker()
    {
        // A list of some size, asked for many times in one write by clients that never read the answers:
        // far more than the sockets' buffers hold.
        const QString gym = f.service().addGym(QStringLiteral("unread"));
        for (int i = 0; i < 40; ++i)
            QVERIFY(!f.addMember(gym, QString(400, QChar('a' + i % 26)), "01 Jan, 2026").isEmpty());
        ServiceProcess small(f.service());
        small.setEnvironment("ZENTARA_TEST_WORKERS", "2");
        QVERIFY(small.start());
        const QUrl url(small.baseUrl());
        QByteArray requests;
        for (int i = 0; i < 400; ++i)
            requests += "GET /Test/getAllStudents.php?gymId=" + gym.toUtf8() + " HTTP/1.1\r\nHost: test\r\n\r\n";
        std::vector<std::unique_ptr<QTcpSocket>> deaf;
        for (int i = 0; i < 4; ++i) {
            auto socket = std::make_unique<QTcpSocket>();
            socket->setReadBufferSize(4096);
            socket->connectToHost(url.host(), quint16(url.port()));
            QVERIFY(socket->waitForConnected(10000));
            socket->write(requests);
            socket->waitForBytesWritten(1000);
            deaf.push_back(std::move(socket));
        }
        // Let the service fill their sockets.
        QTest::qWait(500);
        HttpClient http(small.baseUrl());
        for (int i = 0; i < 3; ++i)
            QCOMPARE(http.get("getNotificationsCount", {{"gymId", f.gymA()}}).status, 200);
    }

    void bodiesAboveTheLimitAreRefusedAtOnce_data()
    {
        QTest::addColumn<QByteArray>("framing");
        QTest::addColumn<int>("status");
        QTest::newRow("announced length") << QByteArray("Content-Length: 100000000\r\n\r\n") << 413;
        QTest::newRow("length beyond any number")
            << QByteArray("Content-Length: 99999999999999999999999\r\n\r\n") << 413;
        QTest::newRow("chunk too large") << QByteArray("Transfer-Encoding: chunked\r\n\r\n8000000\r\nabc") << 413;
        QTest::newRow("chunks adding up")
            << QByteArray("Transfer-Encoding: chunked\r\n\r\n300000\r\n") + QByteArray(0x300000, 'x') + "\r\n300000\r\n"
            << 413;
        QTest::newRow("length not a number") << QByteArray("Content-Length: 12abc\r\n\r\n") << 400;
        QTest::newRow("unknown encoding") << QByteArray("Transfer-Encoding: gzip\r\n\r\n") << 400;
    }
    void bodiesAboveTheLimitAreRefusedAtOnce()
    {
        QFETCH(QByteArray, framing);
        QFETCH(int, status);
        auto socket = connectRaw();
        QVERIFY(socket);
        // The rest of the body is never sent: the refusal must not wait for it.
        socket->write("POST /Test/addStudent.php HTTP/1.1\r\nHost: test\r\n"
                      "Content-Type: multipart/form-data; boundary=x\r\n"
                      + framing);
        const QByteArray answer = readAnswers(*socket, 1);
        QVERIFY2(answer.startsWith("HTTP/1.1 " + QByteArray::number(status)), answer.left(200).constData());
        QVERIFY(answer.contains("\"status\":" + QByteArray::number(status)));
        QVERIFY(answer.contains("X-Content-Type-Options: nosniff"));
    }

    void chunkedBodyIsRead()
    {
        auto socket = connectRaw();
        QVERIFY(socket);
        const QByteArray body = editForm();
        const QByteArray first = body.left(10);
        const QByteArray rest = body.mid(10);
        socket->write("POST /Test/editStudent.php HTTP/1.1\r\nHost: test\r\n"
                      "Content-Type: application/x-www-form-urlencoded\r\nTransfer-Encoding: chunked\r\n"
                      "Connection: close\r\n\r\n"
                      + QByteArray::number(first.size(), 16) + "\r\n" + first + "\r\n");
        socket->waitForBytesWritten(1000);
        QTest::qWait(50);
        socket->write(QByteArray::number(rest.size(), 16) + ";ext=1\r\n" + rest + "\r\n0\r\n\r\n");
        const QByteArray answer = readAnswers(*socket, 1);
        QVERIFY2(answer.startsWith("HTTP/1.1 404") && answer.contains("Member not found"), answer.constData());
    }

    void endlessHeadIsRefused()
    {
        auto socket = connectRaw();
        QVERIFY(socket);
        socket->write(getLine("getAllStudents"));
        const QByteArray filler = "X-Filler: " + QByteArray(1000, 'a') + "\r\n";
        // Stop sending once the service has answered.
        for (int i = 0; i < 80 && socket->state() == QAbstractSocket::ConnectedState && !socket->bytesAvailable();
             ++i) {
            socket->write(filler);
            socket->waitForBytesWritten(1000);
            socket->waitForReadyRead(10);
        }
        const QByteArray answer = readAnswers(*socket, 1);
        QVERIFY2(answer.startsWith("HTTP/1.1 431") || answer.startsWith("HTTP/1.1 400")
                     || answer.startsWith("HTTP/1.1 414"),
                 answer.constData());
        QVERIFY(answer.contains("\"status\":"));
    }
};

QTEST_GUILESS_MAIN(TestConnections)
#include "tst_connections.moc"
