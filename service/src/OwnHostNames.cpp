/*
 * Decides whether a Host header names this service. Names are lowercased and lose one trailing dot
 * both when added and when checked, so lookups compare that one form.
 */
#include "OwnHostNames.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>

std::string OwnHostNames::normalized(std::string_view name)
{
    std::string out(name);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    // "example.com." and "example.com" are one name.
    if (!out.empty() && out.back() == '.')
        out.pop_back();
    return out;
}

void OwnHostNames::add(std::string_view name)
{
    if (!name.empty())
        m_names.insert(normalized(name));
}

bool OwnHostNames::accepts(std::string_view hostHeader) const
{
    std::string_view host = hostHeader;
    // A bracketed host is accepted when its inside parses as an IPv6 address, for example
    // [::1]:8080. A missing closing bracket is refused.
    if (host.starts_with('[')) {
        const size_t close = host.find(']');
        if (close == std::string_view::npos)
            return false;
        const std::string inner(host.substr(1, close - 1));
        in6_addr v6{};
        return inet_pton(AF_INET6, inner.c_str(), &v6) == 1;
    }
    // Only unbracketed hosts reach here, so the last colon begins the port: example.com:8080
    // becomes example.com.
    if (const size_t colon = host.rfind(':'); colon != std::string_view::npos)
        host = host.substr(0, colon);
    const std::string name = normalized(host);
    if (name.empty())
        return false;
    // An address written as numbers cannot be pointed elsewhere by a name's owner.
    in_addr v4{};
    if (inet_pton(AF_INET, name.c_str(), &v4) == 1)
        return true;
    // Loopback names are accepted without being added, including any subdomain of localhost.
    if (name == "localhost" || name.ends_with(".localhost"))
        return true;
    return m_names.contains(name);
}
