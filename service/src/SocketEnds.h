#pragma once

#include <string>

// The two addresses of a client connection, looked up once when a request first asks for them
// and kept with the connection for its later requests.
struct SocketEnds
{
    std::string remoteIp;
    int remotePort = 0;
    std::string localIp;
    int localPort = 0;
    bool known = false;
};
