#include "Router.h"

#include "ApiError.h"
#include "ApiRequest.h"
#include "GymVersion.h"
#include "KeptRead.h"
#include "ServiceContext.h"

#include <QThread>
#include <cstdio>

namespace {

Router::Answer bytesOf(const ApiReply& reply)
{
    return std::make_shared<const AnswerBytes>(reply);
}

} // namespace

Router::Router(ServiceContext& context)
    : m_context(context)
{}

void Router::add(Method method, const QString& endpoint, Handler handler)
{
    m_routes.insert(endpoint, {method, std::move(handler), false});
}

void Router::addRead(const QString& endpoint, Tables reads, Handler handler)
{
    m_routes.insert(endpoint, {Method::Get, std::move(handler), true, true, true, reads});
}

void Router::addList(const QString& endpoint, Table table, Handler handler)
{
    m_routes.insert(endpoint, {Method::Get, std::move(handler), true, true, true, table, table});
}

void Router::addSignIn(const QString& endpoint, Handler handler)
{
    m_routes.insert(endpoint, {Method::Get, std::move(handler), false, false});
}

void Router::keepOpen(const QString& endpoint)
{
    m_routes[endpoint].needsDeskKey = false;
}

QStringList Router::endpoints() const
{
    return m_routes.keys();
}

Tables Router::tablesRead(const QString& endpoint) const
{
    return m_routes.value(endpoint).reads;
}

Router::Answer Router::answer(Method method, const QString& endpoint, const ApiRequest& request) const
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
        return bytesOf(found->handler(request, gymId));
    } catch (const ApiError& e) {
        return bytesOf(ApiReply::message(e.status(), e.message()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zentara-service: %s failed: %s\n", qPrintable(endpoint), e.what());
        return bytesOf(ApiReply::message(500, QStringLiteral("Internal error")));
    }
}

Router::Answer Router::cachedAnswer(const Route& route, const QString& endpoint, const ApiRequest& request,
                                    const QString& gymId) const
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
    if (route.listTable) {
        if (const auto kept = m_answers.extendable(gymId, query, *versions)) {
            if (Answer answer = extended(route, request, gymId, query, *versions, *kept))
                return answer;
        }
    }
    // Requests for the same list at the same moment share one read, if they read the same versions:
    // parts kept on their own (KeptRows) are taken as of the versions of the request that reads, and
    // a request that saw a newer version (a registration acknowledged before it came) must not be
    // handed the parts of an older one.
    return m_reads.run(gymId, query + GymVersion::fingerprint(*versions), [&] {
        // Test seam: time for other requests to come for the same answer while this read runs.
        static const int pause = qEnvironmentVariableIntValue("ZENTARA_TEST_SHARED_READ_PAUSE_MS");
        if (pause > 0)
            QThread::msleep(pause);
        const KeptRead reading(*versions);
        Answer fresh = bytesOf(route.handler(request, gymId));
        // Lists and "No Records Found"; refusals of bad parameters are cheap and not kept.
        if (fresh->status() == 200 || fresh->status() == 404)
            keep(route, gymId, query, *versions, fresh, reading.lastId());
        return fresh;
    });
}

Router::Answer Router::extended(const Route& route, const ApiRequest& request, const QString& gymId,
                                const QByteArray& query, const GymVersion::Versions& versions,
                                const AnswerCache::Extension& kept) const
{
    // An empty list ("No Records Found") is simply read again.
    if (kept.answer->status() != 200)
        return nullptr;
    // The new rows come with the table's "changed" number of the same moment: a change or removal
    // committed before they were read would leave the kept rows of before it beside new rows of
    // after it, and then the list is read whole. No new rows: the kept list is as of `versions`.
    const QString changed = GymVersion::changedName(tableName(*route.listTable));
    // Test seam: time for another process to commit a change between the versions and the new rows.
    static const int pause = qEnvironmentVariableIntValue("ZENTARA_TEST_EXTENSION_PAUSE_MS");
    if (pause > 0)
        QThread::msleep(pause);
    const KeptRead reading(versions, {kept.lastId, GymVersion::current(gymId, changed)});
    const ApiReply added = route.handler(request, gymId);
    if (!reading.readOnlyAfter() || (added.status() != 200 && added.status() != 404))
        return nullptr;
    // Also with no new rows: a clear committed since `versions` leaves none after the kept ones,
    // and the kept list without the rows added before the clear never existed.
    if (reading.alongSeen() != versions.value(changed, 0))
        return nullptr;
    Answer answer = added.status() == 404 ? kept.answer : kept.answer->withRowsAdded(added.listRows());
    if (!answer)
        return nullptr;
    keep(route, gymId, query, versions, answer, std::max(kept.lastId, reading.lastId()));
    return answer;
}

void Router::keep(const Route& route, const QString& gymId, const QByteArray& query,
                  const GymVersion::Versions& versions, const Answer& answer, qint64 lastId) const
{
    GymVersion::Dependencies dependencies = GymVersion::dependencies(route.reads, versions);
    if (!route.listTable) {
        m_answers.store(gymId, query, std::move(dependencies), answer);
        return;
    }
    // A list also depends on its table's "changed" number: only added rows leave it extendable.
    const QString table = tableName(*route.listTable);
    const QString changed = GymVersion::changedName(table);
    dependencies.append({changed, versions.value(changed, 0)});
    m_answers.store(gymId, query, std::move(dependencies), answer, table, lastId);
}
