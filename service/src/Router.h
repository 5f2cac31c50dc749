#pragma once

#include "AnswerCache.h"
#include "ApiReply.h"
#include "SharedReads.h"
#include "Tables.h"

#include <QHash>
#include <QString>
#include <functional>
#include <optional>

class ApiRequest;
class ServiceContext;

// Maps each endpoint ("getAllStudents") to its handler. Every endpoint names
// its gym, so the router checks "gymId" (400 when missing, 404 when unknown)
// before the handler runs, and turns every failure into a JSON answer.
//
// Reads added with addRead are answered from the answer cache while the data
// versions of the tables they name are unchanged (one small query per request);
// every other request writes in Transactions that raise the versions of the tables
// their statements name.
class Router
{
public:
    using Handler = std::function<ApiReply(const ApiRequest&, const QString& gymId)>;
    using Answer = AnswerCache::Answer;
    enum class Method { Get, Post };

    explicit Router(ServiceContext& context);

    void add(Method method, const QString& endpoint, Handler handler);
    // A GET that only reads, and only the tables named: its answers are kept per gym and query
    // until the next write to one of them.
    void addRead(const QString& endpoint, Tables reads, Handler handler);
    // A read whose answer is a list of `table`'s rows in id order (ServiceContext::listRows, filtered by
    // the rows' own columns only), reading no other table. After rows were only added to the
    // table, its kept answer is brought up to date by reading just the rows after the last id it holds.
    void addList(const QString& endpoint, Table table, Handler handler);
    // A sign-in: its handler checks the gym itself, after the password, so that an unknown gym
    // costs what a wrong password costs.
    void addSignIn(const QString& endpoint, Handler handler);
    // An endpoint the members' phone app calls: answered without the gym's desk key.
    void keepOpen(const QString& endpoint);
    Answer answer(Method method, const QString& endpoint, const ApiRequest& request) const;
    QStringList endpoints() const;
    // The tables a read route names (none for other routes).
    Tables tablesRead(const QString& endpoint) const;

private:
    struct Route
    {
        Method method;
        Handler handler;
        bool cached;
        bool checksGym = true;
        bool needsDeskKey = true;
        Tables reads = {};
        std::optional<Table> listTable = {};
    };
    Answer cachedAnswer(const Route& route, const QString& endpoint, const ApiRequest& request,
                        const QString& gymId) const;
    // The kept list answer brought up to date with the rows added since, and kept again; nullptr
    // when that cannot be done and the list must be read whole.
    Answer extended(const Route& route, const ApiRequest& request, const QString& gymId, const QByteArray& query,
                    const GymVersion::Versions& versions, const AnswerCache::Extension& kept) const;
    // Keeps an answer read under `versions` with the versions of the tables the route reads (a list
    // also with its highest id).
    void keep(const Route& route, const QString& gymId, const QByteArray& query, const GymVersion::Versions& versions,
              const Answer& answer, qint64 lastId) const;

    ServiceContext& m_context;
    QHash<QString, Route> m_routes;
    mutable AnswerCache m_answers;
    mutable SharedReads m_reads;
};
