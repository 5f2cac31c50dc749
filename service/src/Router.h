#pragma once

#include "AnswerCache.h"
#include "ApiReply.h"
#include "SharedReads.h"

#include <QHash>
#include <QString>
#include <functional>

class ApiRequest;
class ServiceContext;

// Maps each endpoint ("getAllStudents") to its handler. Every endpoint names
// its gym, so the router checks "gymId" (400 when missing, 404 when unknown)
// before the handler runs, and turns every failure into a JSON answer.
//
// Reads added with addRead are answered from the answer cache while the data
// versions of the tables they read are unchanged (one small query per request);
// every other request runs with the gym marked as written (GymVersion::WriteScope),
// so its commit raises the versions of the tables it wrote.
class Router
{
public:
    using Handler = std::function<ApiReply(const ApiRequest &, const QString &gymId)>;
    using Answer = AnswerCache::Answer;
    enum class Method { Get, Post };

    explicit Router(ServiceContext &context);

    void add(Method method, const QString &endpoint, Handler handler);
    // A GET that only reads: its answers are kept per gym and query until the gym's next write.
    void addRead(const QString &endpoint, Handler handler);
    // A read whose answer is a list of `table`'s rows in id order (Database::rowsText, filtered by
    // the rows' own columns only). After rows were only added to the table, its kept answer is
    // brought up to date by reading just the rows after the last id it holds.
    void addList(const QString &endpoint, const QString &table, Handler handler);
    // A sign-in: its handler checks the gym itself, after the password, so that an unknown gym
    // costs what a wrong password costs.
    void addSignIn(const QString &endpoint, Handler handler);
    // An endpoint the members' phone app calls: answered without the gym's desk key.
    void keepOpen(const QString &endpoint);
    Answer answer(Method method, const QString &endpoint, const ApiRequest &request) const;
    QStringList endpoints() const;

private:
    struct Route
    {
        Method method;
        Handler handler;
        bool cached;
        bool checksGym = true;
        bool needsDeskKey = true;
        QString listTable = {};
    };
    Answer cachedAnswer(const Route &route, const QString &endpoint, const ApiRequest &request,
                        const QString &gymId) const;
    // The kept list answer brought up to date with the rows added since, and kept again; nullptr
    // when that cannot be done and the list must be read whole.
    Answer extended(const Route &route, const ApiRequest &request, const QString &gymId, const QByteArray &query,
                    const GymVersion::Versions &versions, const AnswerCache::Extension &kept) const;
    // Keeps an answer read under `versions` with the tables `reading` saw (a list also with its
    // highest id); an answer whose tables could not be told is not kept.
    void keep(const Route &route, const QString &gymId, const QByteArray &query, const GymVersion::Versions &versions,
              const GymVersion::ReadScope &reading, const Answer &answer, qint64 lastId) const;

    ServiceContext &m_context;
    QHash<QString, Route> m_routes;
    mutable AnswerCache m_answers;
    mutable SharedReads m_reads;
};
