#pragma once

#include <set>
#include <string>
#include <string_view>

// The host names under which the service is its own: the address it listens on, the
// loopback names, addresses written as numbers, and the names given with --public-name.
// A page of another site whose name was pointed at this machine (DNS rebinding) sends
// its own name as Host; a browser's request for such a name is refused.
class OwnHostNames
{
public:
    void add(std::string_view name);
    // Whether a Host header ("name", "name:port", "[v6]:port") names this service.
    bool accepts(std::string_view hostHeader) const;

private:
    static std::string normalized(std::string_view name);
    std::set<std::string> m_names;
};
