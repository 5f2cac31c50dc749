#include "HttpServer.h"

#include "AnswerHold.h"
#include "ApiReply.h"
#include "ApiRequest.h"
#include "GuardedServer.h"
#include "Gzip.h"
#include "PhotoStore.h"
#include "Router.h"

#include <QFile>
#include <httplib.h>

#include <cstdio>
#include <mutex>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>

namespace {

constexpr const char* kJson = "application/json; charset=UTF-8";
// A photo may be 5 MB; the form around it adds little. Larger bodies get 413 as soon as announced.
constexpr size_t maxBodyBytes = size_t(PhotoStore::maxBytes) + 512 * 1024;

void sendReply(httplib::Response& res, const ApiReply& reply)
{
    res.status = reply.status();
    const QByteArray json = reply.toJson();
    res.set_content(json.constData(), size_t(json.size()), kJson);
}

// Sends an answer's bytes straight from the (possibly shared, cached) answer, gzip-compressed
// when the client accepts that and the answer is large enough to gain from it.
void sendAnswer(const httplib::Request& req, httplib::Response& res, Router::Answer answer)
{
    res.status = answer->status();
    // A proxy in between must not hand the compressed form to a client that did not ask for it.
    res.set_header("Vary", "Accept-Encoding");
    const bool gzip = answer->worthCompressing()
        && Gzip::accepted(QByteArray::fromStdString(req.get_header_value("Accept-Encoding")));
    if (gzip)
        res.set_header("Content-Encoding", "gzip");
    const QByteArray& bytes = gzip ? answer->gzip() : answer->json();
    res.set_content_provider(size_t(bytes.size()), kJson,
                             [answer, data = bytes.constData()](size_t offset, size_t length, httplib::DataSink& sink) {
                                 return sink.write(data + offset, length);
                             });
}

// A path as it may go into a log line: control characters, quotes and bytes beyond ASCII written
// as \xNN, so a crafted URL cannot start a line of its own or pass for something else.
std::string printable(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const unsigned char c : text) {
        if (c < 0x20 || c >= 0x7f || c == '\\' || c == '"') {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        } else {
            out += char(c);
        }
    }
    return out;
}

// True when the request comes from a browser: the desk sends none of these headers.
bool fromBrowser(const httplib::Request& req)
{
    return req.has_header("Origin") || req.has_header("Referer") || req.has_header("Sec-Fetch-Site")
        || req.has_header("Sec-Fetch-Mode") || req.has_header("Sec-Fetch-Dest");
}

// True when a browser says the request comes from a page of another site. The desk sends
// neither header; a web page open in the operator's browser could otherwise send writes.
bool fromAnotherSite(const httplib::Request& req)
{
    const std::string site = req.get_header_value("Sec-Fetch-Site");
    if (!site.empty() && site != "same-origin" && site != "none")
        return true;
    if (!req.has_header("Origin"))
        return false;
    const std::string origin = req.get_header_value("Origin");
    const std::string host = req.get_header_value("Host");
    return host.empty() || (origin != "http://" + host && origin != "https://" + host);
}

QString reasonFor(int status)
{
    switch (status) {
    case 400: return QStringLiteral("Bad request");
    case 404: return QStringLiteral("Not found");
    case 413: return QStringLiteral("Upload is too large");
    case 405: return QStringLiteral("Method not allowed");
    default: return status >= 500 ? QStringLiteral("Internal error") : QStringLiteral("Request refused");
    }
}

} // namespace

HttpServer::HttpServer(const Router& router, const PhotoStore& photos, const QString& tlsCert, const QString& tlsKey,
                       bool quiet, const QStringList& publicNames)
    : m_router(router)
    , m_photos(photos)
    , m_quiet(quiet)
    , m_tls(!tlsCert.isEmpty())
{
    for (const QString& name : publicNames)
        m_hostNames.add(name.trimmed().toStdString());
    if (m_tls) {
        // httplib's own connection handling: one worker per connection for its whole life,
        // kept short by the timeouts. On the open internet, prefer plain HTTP behind a TLS proxy.
        m_server
            = std::make_unique<httplib::SSLServer>(tlsCert.toLocal8Bit().constData(), tlsKey.toLocal8Bit().constData());
        m_server->new_task_queue = [] { return new httplib::ThreadPool(GuardedServer::defaultWorkers()); };
        m_server->set_keep_alive_timeout(2);
        m_server->set_read_timeout(5);
    } else {
        GuardedServer::Limits limits;
        limits.connections.capacity = connectionCapacity();
        limits.connections.maxBodyBytes = maxBodyBytes;
        // Test seams: a small pool whose workers wait long for a connection's next request.
        if (const int workers = qEnvironmentVariableIntValue("ZENTARA_TEST_WORKERS"); workers > 0)
            limits.workers = size_t(workers);
        if (const int linger = qEnvironmentVariableIntValue("ZENTARA_TEST_LINGER_MS"); linger > 0)
            limits.linger = std::chrono::milliseconds(linger);
        m_server = std::make_unique<GuardedServer>(limits);
    }
    setUp();
}

HttpServer::~HttpServer() = default;

void HttpServer::setUp()
{
    auto& s = *m_server;
    s.set_payload_max_length(maxBodyBytes);
    // Headers and body go out in separate writes; without this, Nagle and delayed ACKs add ~40 ms per answer.
    s.set_tcp_nodelay(true);
    // Answers are JSON or photos of the type their bytes were checked to be; browsers must not guess.
    s.set_default_headers({{"X-Content-Type-Options", "nosniff"}});
    s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        // A page of another site whose name now points at this machine (DNS rebinding) is
        // "same-origin" with itself: it gives itself away by the name it asks for.
        if (fromBrowser(req) && !m_hostNames.accepts(req.get_header_value("Host"))) {
            sendReply(res, ApiReply::message(403, QStringLiteral("Requests for another host name are refused")));
            return httplib::Server::HandlerResponse::Handled;
        }
        if (!fromAnotherSite(req))
            return httplib::Server::HandlerResponse::Unhandled;
        sendReply(res, ApiReply::message(403, QStringLiteral("Requests from other sites are refused")));
        return httplib::Server::HandlerResponse::Handled;
    });
    if (m_tls) {
        // httplib's own connections: a sign-in answer held back waits in its worker.
        s.set_post_routing_handler([](const httplib::Request&, httplib::Response&) {
            if (const auto until = AnswerHold::take())
                std::this_thread::sleep_until(*until);
        });
    }

    const auto api = [this](Router::Method method) {
        return [this, method](const httplib::Request& req, httplib::Response& res) {
            const QString endpoint = QString::fromStdString(req.matches[1].str());
            sendAnswer(req, res, m_router.answer(method, endpoint, ApiRequest(req)));
        };
    };
    s.Get(R"(/Test/([A-Za-z]+)\.php)", api(Router::Method::Get));
    s.Post(R"(/Test/([A-Za-z]+)\.php)", api(Router::Method::Post));

    s.Get(R"(/Test/photos/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
        const QString name = QString::fromStdString(req.matches[1].str());
        const auto path = m_photos.fileFor(name);
        QFile file(path.value_or(QString()));
        if (!path || !file.open(QIODevice::ReadOnly)) {
            sendReply(res, ApiReply::message(404, QStringLiteral("Photo not found")));
            return;
        }
        const QByteArray bytes = file.readAll();
        res.set_content(bytes.constData(), size_t(bytes.size()), PhotoStore::contentTypeFor(name).toStdString());
    });

    // Every refusal httplib makes itself (unknown path, oversized body) still answers in JSON.
    s.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // Answers of the service (also refusals like "No Records Found") carry their own type and body.
        if (!res.body.empty() || res.has_header("Content-Type"))
            return;
        sendReply(res, ApiReply::message(res.status, reasonFor(res.status)));
    });
    s.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        sendReply(res, ApiReply::message(500, QStringLiteral("Internal error")));
    });

    if (!m_quiet) {
        s.set_logger([](const httplib::Request& req, const httplib::Response& res) {
            static std::mutex logMutex;
            std::lock_guard lock(logMutex);
            std::printf("%s %s %d\n", printable(req.method).c_str(), printable(req.path).c_str(), res.status);
            std::fflush(stdout);
        });
    }
}

bool HttpServer::listen(const QString& host, int port)
{
    if (!m_server->is_valid()) {
        std::fprintf(stderr, "zentara-service: the TLS certificate or key cannot be used\n");
        return false;
    }
    const std::string h = host.toStdString();
    m_hostNames.add(h);
    // httplib listens with a backlog of 5: behind a proxy that opens a connection per request, or
    // when many desks connect at once, further connections were dropped and retried a second later.
    m_server->set_socket_options([this](socket_t sock) {
        httplib::default_socket_options(sock);
        m_listenSocket = sock;
    });
    int bound = port;
    if (port == 0) {
        bound = m_server->bind_to_any_port(h);
        if (bound < 0)
            return false;
    } else if (!m_server->bind_to_port(h, port)) {
        return false;
    }
    ::listen(m_listenSocket, SOMAXCONN);
    std::printf("zentara-service listening on %s://%s:%d\n", m_tls ? "https" : "http", h.c_str(), bound);
    std::fflush(stdout);
    const bool served = m_server->listen_after_bind();
    if (auto* guarded = dynamic_cast<GuardedServer*>(m_server.get()))
        guarded->shutDown();
    return served;
}

size_t HttpServer::connectionCapacity()
{
    // Every waiting connection is a file descriptor: allow as many as the system lets this process
    // open, keeping some for the database, photos and logs.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0)
        return 900;
    if (files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
        getrlimit(RLIMIT_NOFILE, &files);
    }
    const rlim_t usable = files.rlim_cur > 1124 ? files.rlim_cur - 100 : 900;
    return size_t(std::min<rlim_t>(usable, 16384));
}

void HttpServer::stop()
{
    m_server->stop();
}
