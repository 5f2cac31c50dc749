#include "Router.h"

#include "ApiError.h"
#include "ApiRequest.h"
#include "ServiceContext.h"

#include <cstdio>

Router::Router(ServiceContext &context) : m_context(context) {}

void Router::add(Method method, const QString &endpoint, Handler handler)
{
    m_routes.insert(endpoint, {method, std::move(handler)});
}

QStringList Router::endpoints() const
{
    return m_routes.keys();
}

ApiReply Router::dispatch(Method method, const QString &endpoint, const ApiRequest &request) const
{
    const auto found = m_routes.constFind(endpoint);
    if (found == m_routes.constEnd())
        return ApiReply::message(404, QStringLiteral("Unknown endpoint"));
    if (found->first != method)
        return ApiReply::message(405, QStringLiteral("Method not allowed"));
    try {
        const QString gymId = request.gymId();
        m_context.requireGym(gymId);
        return found->second(request, gymId);
    } catch (const ApiError &e) {
        return ApiReply::message(e.status(), e.message());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "zentara-service: %s failed: %s\n", qPrintable(endpoint), e.what());
        return ApiReply::message(500, QStringLiteral("Internal error"));
    }
}
