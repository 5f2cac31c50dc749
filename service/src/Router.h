#pragma once

#include "ApiReply.h"

#include <QHash>
#include <QString>
#include <functional>

class ApiRequest;
class ServiceContext;

// Maps each endpoint ("getAllStudents") to its handler. Every endpoint names
// its gym, so the router checks "gymId" (400 when missing, 404 when unknown)
// before the handler runs, and turns every failure into a JSON answer.
class Router
{
public:
    using Handler = std::function<ApiReply(const ApiRequest &, const QString &gymId)>;
    enum class Method { Get, Post };

    explicit Router(ServiceContext &context);

    void add(Method method, const QString &endpoint, Handler handler);
    ApiReply dispatch(Method method, const QString &endpoint, const ApiRequest &request) const;
    QStringList endpoints() const;

private:
    ServiceContext &m_context;
    QHash<QString, std::pair<Method, Handler>> m_routes;
};
