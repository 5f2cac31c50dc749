/*
 * Declares the dashboard and notification handlers, each answering one request for one gym id.
 * addRoutes puts them on a Router, and all of them share the ServiceContext given to the
 * constructor.
 */
#pragma once

#include "ApiReply.h"

class ApiRequest;
class Router;
class ServiceContext;

// The dashboard totals with the member-app links, and the gym's notifications.
class DashboardApi
{
public:
    explicit DashboardApi(ServiceContext& context);
    void addRoutes(Router& router);

private:
    ApiReply dashboardApi(const ApiRequest& request, const QString& gymId);
    ApiReply getNotificationsCount(const ApiRequest& request, const QString& gymId);
    ApiReply getNotifications(const ApiRequest& request, const QString& gymId);
    ApiReply clearAllNotifications(const ApiRequest& request, const QString& gymId);

    int count(const QString& sql, const QVariantList& values);

    // Held by reference, so the context must outlive this object.
    ServiceContext& m_context;
};
