#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTcpServer>

#include <functional>
#include <utility>

class QTcpSocket;

// A tiny HTTP/1.1 server inside the test process. Each request is answered with the next queued
// reply (or, when the queue is empty, by the handler; without one, 500) and recorded exactly as
// it arrived. Every answer closes its connection, so each request is seen on its own.
class ScriptedHttpServer : public QObject
{
    Q_OBJECT
public:
    struct Request
    {
        QByteArray requestLine; // "GET /Test/x.php?a=1 HTTP/1.1"
        QByteArray method;
        QByteArray target;                                // path and query, as sent
        QList<std::pair<QByteArray, QByteArray>> headers; // in order, names as sent
        QByteArray body;

        // The value of header `name` (case-insensitive); empty when absent.
        QByteArray header(const QByteArray& name) const;
        bool hasHeader(const QByteArray& name) const;
        QByteArray path() const;
        QByteArray rawQuery() const; // after "?", undecoded
        // The query split on "&" and "=", "+" read as a blank and percent-decoded (UTF-8), in
        // order: what a service sees.
        QList<std::pair<QString, QString>> queryItems() const;
        // The value of the first query item called name, or "<absent>" when there is none.
        QString queryValue(const QString& name) const;
        // The query items' names, in order.
        QStringList queryKeys() const;
    };

    struct Reply
    {
        int status = 200;
        QList<std::pair<QByteArray, QByteArray>> headers;
        QByteArray body;
        // Never answer: the connection stays open (a request that is still under way).
        bool hold = false;

        static Reply json(int status, const QJsonObject& object, const QByteArray& contentType = "application/json");
        static Reply raw(int status, const QByteArray& contentType, const QByteArray& body);
        static Reply held();
    };

    using Handler = std::function<Reply(const Request&)>;

    explicit ScriptedHttpServer(QObject* parent = nullptr);
    ~ScriptedHttpServer() override;

    // "http://127.0.0.1:<port>"
    QString baseUrl() const;
    quint16 port() const;

    void enqueue(const Reply& reply);
    void setHandler(Handler handler);

    const QList<Request>& requests() const { return m_requests; }
    Request lastRequest() const { return m_requests.value(m_requests.size() - 1); }
    void clearRequests() { m_requests.clear(); }

    // Answers held requests with `reply` (or just drops them when no reply given).
    void releaseHeld(const Reply& reply);

    // A base URL on which nothing listens: a request to it cannot connect.
    static QString unreachableBaseUrl();

signals:
    void requestReceived();

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const Reply& reply);

    QTcpServer m_server;
    QList<Reply> m_queue;
    Handler m_handler;
    QList<Request> m_requests;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    QList<QPointer<QTcpSocket>> m_held;
};
