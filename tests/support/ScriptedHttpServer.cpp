/*
 * Runs a small HTTP/1.1 server on a local port chosen by the system, and answers each request from
 * a script. onReadyRead buffers bytes per socket until the headers and the Content-Length body
 * have arrived. It then parses them into a Request, which is kept, and picks a Reply: the next
 * queued one, else the handler's, else a 500. Held replies keep the socket open until releaseHeld
 * answers them, and each answer closes its connection.
 */
#include "ScriptedHttpServer.h"

#include <QJsonDocument>
#include <QTcpSocket>
#include <QUrl>

namespace {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    // Any other status gets the generic word 'Status' as its reason phrase.
    default: return "Status";
    }
}

// As a web service reads a query: "+" is a blank (a real "+" arrives as %2B), then the escapes.
QString decodeComponent(QByteArray bytes)
{
    // Plus signs become blanks before percent decoding, so 'a+b%2Bc' reads as 'a b+c'.
    bytes.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(bytes));
}

} // namespace

QByteArray ScriptedHttpServer::Request::header(const QByteArray& name) const
{
    // Header names match regardless of case; the first match wins, and a missing header gives an
    // empty array.
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

bool ScriptedHttpServer::Request::hasHeader(const QByteArray& name) const
{
    for (const auto& header : headers)
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QByteArray ScriptedHttpServer::Request::path() const
{
    const qsizetype q = target.indexOf('?');
    // For example, '/students?page=2' gives the path '/students' and the query 'page=2'.
    return q < 0 ? target : target.left(q);
}

QByteArray ScriptedHttpServer::Request::rawQuery() const
{
    const qsizetype q = target.indexOf('?');
    return q < 0 ? QByteArray() : target.mid(q + 1);
}

QList<std::pair<QString, QString>> ScriptedHttpServer::Request::queryItems() const
{
    QList<std::pair<QString, QString>> items;
    const QByteArray query = rawQuery();
    if (query.isEmpty())
        return items;
    for (const QByteArray& pair : query.split('&')) {
        const qsizetype eq = pair.indexOf('=');
        // An item without '=' keeps its name with an empty value: 'a&b=1' gives (a, '') and (b,
        // '1').
        if (eq < 0)
            items.append({decodeComponent(pair), QString()});
        else
            items.append({decodeComponent(pair.left(eq)), decodeComponent(pair.mid(eq + 1))});
    }
    return items;
}

ScriptedHttpServer::Reply ScriptedHttpServer::Reply::json(int status, const QJsonObject& object,
                                                          const QByteArray& contentType)
{
    return raw(status, contentType, QJsonDocument(object).toJson(QJsonDocument::Compact));
}

ScriptedHttpServer::Reply ScriptedHttpServer::Reply::raw(int status, const QByteArray& contentType,
                                                         const QByteArray& body)
{
    Reply reply;
    reply.status = status;
    // An empty content type adds no Content-Type header.
    if (!contentType.isEmpty())
        reply.headers.append({"Content-Type", contentType});
    reply.body = body;
    return reply;
}

ScriptedHttpServer::Reply ScriptedHttpServer::Reply::held()
{
    Reply reply;
    reply.hold = true;
    return reply;
}

ScriptedHttpServer::ScriptedHttpServer(QObject* parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &ScriptedHttpServer::onNewConnection);
    // Port 0 lets the system choose a free port; if listening fails, qFatal ends the run.
    if (!m_server.listen(QHostAddress::LocalHost, 0))
        qFatal("ScriptedHttpServer cannot listen: %s", qPrintable(m_server.errorString()));
}

ScriptedHttpServer::~ScriptedHttpServer()
{
    // Held sockets are aborted rather than answered, so clients waiting on them see the connection
    // fail.
    for (const QPointer<QTcpSocket>& socket : m_held)
        if (socket)
            socket->abort();
    // A connection still open now (a request the test did not wait for) is deleted after our
    // members are gone: its handlers must not reach them.
    for (QTcpSocket* socket : m_server.findChildren<QTcpSocket*>())
        socket->disconnect(this);
}

QString ScriptedHttpServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

quint16 ScriptedHttpServer::port() const
{
    return m_server.serverPort();
}

void ScriptedHttpServer::enqueue(const Reply& reply)
{
    m_queue.append(reply);
}

void ScriptedHttpServer::setHandler(Handler handler)
{
    m_handler = std::move(handler);
}

void ScriptedHttpServer::releaseHeld(const Reply& reply)
{
    // The held list is swapped out first, leaving m_held empty for any later holds; sockets that
    // have already gone are skipped through their QPointer.
    const auto held = std::exchange(m_held, {});
    for (const QPointer<QTcpSocket>& socket : held)
        if (socket)
            answer(socket, reply);
}

QString ScriptedHttpServer::unreachableBaseUrl()
{
    // Take a free port from the system and give it back: nothing listens there afterwards.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

void ScriptedHttpServer::onNewConnection()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        // Each socket feeds its own buffer on readyRead, deletes itself once disconnected, and
        // drops its buffer entry when it is destroyed.
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QObject::destroyed, this, [this, socket] { m_buffers.remove(socket); });
    }
}

void ScriptedHttpServer::onReadyRead(QTcpSocket* socket)
{
    QByteArray& buffer = m_buffers[socket];
    buffer += socket->readAll();

    // Nothing is parsed until the blank line that ends the headers has arrived; until then the
    // bytes stay buffered for the next read.
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    Request request;
    // The request line is split on spaces: 'GET /x?y=1 HTTP/1.1' gives the method 'GET' and the
    // target '/x?y=1', and missing parts give empty arrays.
    request.requestLine = lines.value(0).trimmed();
    const QList<QByteArray> parts = request.requestLine.split(' ');
    request.method = parts.value(0);
    request.target = parts.value(1);
    qsizetype contentLength = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        // Lines without a colon, or starting with one, are skipped.
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        request.headers.append({name, value});
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
            contentLength = value.toLongLong();
    }
    const qsizetype bodyStart = headerEnd + 4;
    // Headers ending at offset 100 with Content-Length 20 need at least 124 buffered bytes before
    // the request is handled.
    if (buffer.size() - bodyStart < contentLength)
        return; // the rest of the body is still on its way
    request.body = buffer.mid(bodyStart, contentLength);
    buffer.clear();
    m_requests.append(request);

    Reply reply;
    // Queued replies come before the handler, one per request in arrival order.
    if (!m_queue.isEmpty())
        reply = m_queue.takeFirst();
    else if (m_handler)
        reply = m_handler(request);
    else
        reply = Reply::raw(500, "text/plain", "no scripted reply");

    if (reply.hold)
        m_held.append(socket);
    else
        answer(socket, reply);
    // The signal comes after the reply is sent or held, so a listener finds the request already
    // recorded.
    emit requestReceived();
}

void ScriptedHttpServer::answer(QTcpSocket* socket, const Reply& reply)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    for (const auto& [name, value] : reply.headers)
        head += name + ": " + value + "\r\n";
    // Content-Length is computed from the body, and the connection is closed after writing, so a
    // client reads one reply per connection.
    head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head + reply.body);
    socket->disconnectFromHost();
}

QString ScriptedHttpServer::Request::queryValue(const QString& name) const
{
    for (const auto& [key, value] : queryItems())
        if (key == name)
            return value;
    // A missing item gives '<absent>', which tells it apart from an item that is present with an
    // empty value.
    return QStringLiteral("<absent>");
}

QStringList ScriptedHttpServer::Request::queryKeys() const
{
    QStringList keys;
    // Keys come in query order, repeats included.
    for (const auto& [key, value] : queryItems())
        keys << key;
    return keys;
}
