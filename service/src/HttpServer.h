#pragma once

#include "OwnHostNames.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace httplib {
class Server;
}
class Router;
class PhotoStore;

// The HTTP side: cpp-httplib with guarded connection handling (GuardedServer), optionally over TLS.
// GET and POST "/Test/<endpoint>.php" go to the router; GET "/Test/photos/<name>"
// serves stored photos. Log lines carry the method, path and status only,
// never the query, which holds passwords.
class HttpServer
{
public:
    // publicNames: the names clients reach the service by, besides its listen address and loopback.
    HttpServer(const Router& router, const PhotoStore& photos, const QString& tlsCert, const QString& tlsKey,
               bool quiet, const QStringList& publicNames = {});
    ~HttpServer();

    // Binds (port 0 picks a free one), prints the address, serves until stop(). False when it cannot bind.
    bool listen(const QString& host, int port);
    void stop();

private:
    void setUp();
    // How many connections may wait between requests (raises this process's file limit to its maximum).
    static size_t connectionCapacity();

    const Router& m_router;
    const PhotoStore& m_photos;
    bool m_quiet;
    bool m_tls;
    OwnHostNames m_hostNames;
    int m_listenSocket = -1;
    std::unique_ptr<httplib::Server> m_server;
};
