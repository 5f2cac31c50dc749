#include "Router.h"

#include "ApiError.h"
#include "ApiRequest.h"
#include "GymVersion.h"
#include "ServiceContext.h"

#include <cstdio>

namespace {

Router::Answer bytesOf(const ApiReply &reply)
{
    return std::make_shared<const AnswerBytes>(reply);
}

} // namespace

Router::Router(ServiceContext &context) : m_context(context) {}

void Router::add(Method method, const QString &endpoint, Handler handler)
{
    m_routes.insert(endpoint, {method, std::move(handler), false});
}

void Router::addRead(const QString &endpoint, Handler handler)
{
    m_routes.insert(endpoint, {Method::Get, std::move(handler), true});
}

void Router::addSignIn(const QString &endpoint, Handler handler)
{
    m_routes.insert(endpoint, {Method::Get, std::move(handler), false, false});
}

void Router::keepOpen(const QString &endpoint)
{
    m_routes[endpoint].needsDeskKey = false;
}

QStringList Router::endpoints() const
{
    return m_routes.keys();
}

Router::Answer Router::answer(Method method, const QString &endpoint, const ApiRequest &request) const
{
    const auto found = m_routes.constFind(endpoint);
    if (found == m_routes.constEnd())
        return bytesOf(ApiReply::message(404, QStringLiteral("Unknown endpoint")));
    if (found->method != method)
        return bytesOf(ApiReply::message(405, QStringLiteral("Method not allowed")));
    try {
        const QString gymId = request.gymId();
        if (found->needsDeskKey)
            m_context.deskKeys().check(gymId, request.header(DeskKeys::header));
        if (found->checksGym)
            m_context.requireGym(gymId);
        // Every check of who may ask comes before this point: a kept answer is handed out right here.
        if (found->cached)
            return cachedAnswer(*found, endpoint, request, gymId);
        const GymVersion::WriteScope writing(gymId);
        return bytesOf(found->handler(request, gymId));
    } catch (const ApiError &e) {
        return bytesOf(ApiReply::message(e.status(), e.message()));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "zentara-service: %s failed: %s\n", qPrintable(endpoint), e.what());
        return bytesOf(ApiReply::message(500, QStringLiteral("Internal error")));
    }
}

Router::Answer Router::cachedAnswer(const Route &route, const QString &endpoint, const ApiRequest &request,
                                    const QString &gymId) const
{
    // The versions are read before the rows. A write committing in between leaves newer rows
    // kept under older versions (read again once the new ones are seen), never older rows
    // under newer versions.
    const auto versions = GymVersion::read(m_context.db(), gymId);
    if (!versions)
        throw ApiError(404, QStringLiteral("Gym not found"));
    const QByteArray query = endpoint.toUtf8() + '?' + request.parameterText();
    if (Answer kept = m_answers.find(gymId, query, *versions))
        return kept;
    const GymVersion::ReadScope reading;
    Answer fresh = bytesOf(route.handler(request, gymId));
    // Lists and "No Records Found"; refusals of bad parameters are cheap and not kept.
    if (fresh->status() == 200 || fresh->status() == 404) {
        if (auto dependencies = reading.dependencies(*versions))
            m_answers.store(gymId, query, std::move(*dependencies), fresh);
    }
    return fresh;
}
