#pragma once

#include "ApiReply.h"

class ApiRequest;
class Router;
class ServiceContext;

// The gym's running costs, booked to a month and year.
class ExpensesApi
{
public:
    explicit ExpensesApi(ServiceContext& context);
    void addRoutes(Router& router);

private:
    ApiReply addExpence(const ApiRequest& request, const QString& gymId);
    ApiReply getExpences(const ApiRequest& request, const QString& gymId);
    ApiReply deleteExpence(const ApiRequest& request, const QString& gymId);

    ServiceContext& m_context;
};
