#pragma once

#include "ApiReply.h"

class ApiRequest;
class Router;
class ServiceContext;

// Product sales: each lowers its item's stock, deleting one puts the pieces back.
class SalesApi
{
public:
    explicit SalesApi(ServiceContext& context);
    void addRoutes(Router& router);

private:
    ApiReply addProductSale(const ApiRequest& request, const QString& gymId);
    ApiReply getSalesByMonth(const ApiRequest& request, const QString& gymId);
    ApiReply deleteSale(const ApiRequest& request, const QString& gymId);

    ServiceContext& m_context;
};
